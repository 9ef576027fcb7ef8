/*
 * Checks how an AudioSource plays, stops, loops, restarts, pauses and follows its mixer group,
 * both on SDL's dummy driver and in no-audio mode. Under the dummy driver sounds run in real time,
 * so those tests sleep or poll with WaitFor. In no-audio mode playback follows the engine's clock,
 * and AdvanceRealTime moves it by exact amounts. Each test picks its mode before it makes sources,
 * as that call shuts the device down and resets the clock and the shared mixer.
 */
#include "engine/audio/audio_source.hpp"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace ry {
namespace {

// Waits (real time, bounded) until `done` holds; the dummy driver mixes in real time.
template <class F>
bool WaitFor(F done, int maxMs = 10000) {
    // With the default limit this sleeps at most 2000 times, about ten seconds, before giving up.
    for (int waited = 0; waited < maxMs; waited += 5) {
        if (done()) return true;
        SDL_Delay(5);
    }
    // One last look, so a condition that came true during the final sleep still counts.
    return done();
}

class AudioSourceTest : public test::AudioTest {
protected:
    // The source comes back silent with its clip and loop flag set; each test starts it itself.
    // The pointer belongs to the scene and must not be deleted.
    AudioSource* MakeSource(const char* clip, bool loop = false) {
        auto* s = scene_.CreateObject("speaker")->AddComponent<AudioSource>();
        std::string error;
        auto c = AudioClip::Load(clip, &error);
        EXPECT_TRUE(c) << error;
        s->SetClip(c);
        s->SetLoop(loop);
        return s;
    }

    // Destroyed with the fixture, which is after TearDown has shut the audio device, so sources
    // must cope with being destroyed without one.
    Scene scene_;
};

TEST_F(AudioSourceTest, DummyDriverPlaysStopsAndLoops) {
    UseDummyDriver();
    ASSERT_TRUE(AudioDevice::IsOpen()) << "the dummy driver should always open";
    AudioSource* once = MakeSource("Sounds/ui_click");
    AudioSource* looped = MakeSource("Sounds/ui_click", true);
    EXPECT_FALSE(once->IsPlaying());

    once->Play();
    looped->Play();
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    // Two sources sharing one cached clip must still get a channel each.
    EXPECT_NE(once->channel().channel, looped->channel().channel);

    // Play restarts: the old sound is cut and a new one takes over.
    ChannelHandle first = once->channel();
    once->Play();
    // The restarted sound may land on the same channel number, so the ticket is what tells the two
    // apart. This fails only if the old handle still plays under the ticket the new sound has.
    EXPECT_FALSE(AudioDevice::IsPlaying(first) && first.ticket == once->channel().ticket);
    EXPECT_TRUE(once->IsPlaying());

    ASSERT_TRUE(WaitFor([&] { return !once->IsPlaying(); })) << "a one-shot clip ends by itself";
    EXPECT_TRUE(looped->IsPlaying()) << "a looping clip outlives its length";
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());

    // Deactivating the object silences it; playOnAwake starts it again on activation.
    looped->SetPlayOnAwake(true);
    looped->gameObject().SetActive(false);
    looped->gameObject().SetActive(true);
    EXPECT_TRUE(looped->IsPlaying());
    looped->gameObject().SetActive(false);
    EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(AudioSourceTest, GroupLevelsReachPlayingChannels) {
    UseDummyDriver();
    AudioSource* sound = MakeSource("Sounds/WallHit", true);
    AudioSource* music = MakeSource("Sounds/WallHit", true);
    ASSERT_TRUE(music->SetGroup("Music"));
    // A refused group must leave the old one in place: the MusicVolume change below still reaches
    // this source.
    EXPECT_FALSE(music->SetGroup("Voices"));
    sound->SetVolume(0.5f);
    sound->Play();
    music->Play();
    // The tolerance allows for a volume rounded to one of 128 steps.
    EXPECT_NEAR(AudioDevice::AppliedVolume(sound->channel()), 0.5f, 1.0f / 128);
    EXPECT_NEAR(AudioDevice::AppliedVolume(music->channel()), 1.0f, 1.0f / 128);

    auto& mixer = AudioMixer::Main();
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -6.0f));
    // The source was never given a group, yet it follows SoundVolume. A level of -6 dB is a gain
    // of about 0.501, so 0.5 becomes about 0.25, without a new Play.
    EXPECT_NEAR(AudioDevice::AppliedVolume(sound->channel()), 0.5f * 0.501f, 1.0f / 128);
    EXPECT_NEAR(AudioDevice::AppliedVolume(music->channel()), 1.0f, 1.0f / 128) << "other groups keep their level";
    // At -90 dB the gain is exactly zero, not merely small, while GetFloat still returns the level
    // that was set.
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -90.0f));
    EXPECT_EQ(AudioDevice::AppliedVolume(music->channel()), 0.0f);
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -90.0f);
    // Unknown parameters are refused for writing and for reading alike.
    EXPECT_FALSE(mixer.SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("VoiceVolume", db));

    // A sound started in a quiet group starts quiet.
    sound->Play();
    EXPECT_NEAR(AudioDevice::AppliedVolume(sound->channel()), 0.5f * 0.501f, 1.0f / 128);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsSoundsUnderTheDummyDriver) {
    UseDummyDriver();  // when this test runs alone, SDL started a moment ago
    AudioSource* early = MakeSource("Sounds/ui_click");
    AudioSource* late = MakeSource("Sounds/ui_click");
    AudioSource* stopped = MakeSource("Sounds/ui_click");
    auto& mixer = AudioMixer::Main();
    early->Play();
    mixer.PauseAll();  // right after start-up, right after the sound began
    late->Play();      // started while paused: waits too
    stopped->Play();
    stopped->Stop();   // and one that never gets to play
    // Real time, about four times the clip's length: without the pause the first sound would be
    // long over.
    SDL_Delay(250);
    EXPECT_TRUE(early->IsPlaying()) << "a paused 60 ms clip is still there after 250 ms";
    EXPECT_TRUE(late->IsPlaying()) << "a clip started while paused waits";
    EXPECT_FALSE(stopped->IsPlaying());
    // Resuming must start the two held sounds but not bring back the one that was stopped during
    // the pause.
    mixer.ResumeAll();
    EXPECT_TRUE(late->IsPlaying()) << "it starts when the pause ends";
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !early->IsPlaying() && !late->IsPlaying(); }));
    EXPECT_FALSE(stopped->IsPlaying());
}

TEST_F(AudioSourceTest, NoAudioModePlaysOnTheAudioClock) {
    UseNoAudioMode();
    ASSERT_TRUE(AudioDevice::IsNoAudioMode());
    AudioSource* src = MakeSource("Sounds/WallHit");  // 0.35 s
    AudioSource* looped = MakeSource("Sounds/WallHit", true);
    EXPECT_NEAR(src->ClipLength(), 0.35f, 1e-4f);

    src->Play();
    looped->Play();
    AdvanceRealTime(0.25);
    EXPECT_TRUE(src->IsPlaying());
    // Without the restart the clip would have played 0.5 s at the next check and be over.
    src->Play();  // restart from the start
    AdvanceRealTime(0.25);
    EXPECT_TRUE(src->IsPlaying()) << "restarted 0.25 s ago, the clip lasts 0.35 s";
    // Now 0.4 s have passed since the restart, more than the clip's 0.35 s.
    AdvanceRealTime(0.15);
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());

    // The audio clock stands still while paused.
    src->Play();
    // The clip has 0.15 s left when the pause begins. The 5 s pause must not count, so it still
    // plays after 0.1 s more (0.3 s in all) and has ended after another 0.1 s (0.4 s).
    AdvanceRealTime(0.2);
    AudioMixer::Main().PauseAll();
    AdvanceRealTime(5.0);
    EXPECT_TRUE(src->IsPlaying());
    AudioMixer::Main().ResumeAll();
    AdvanceRealTime(0.1);
    EXPECT_TRUE(src->IsPlaying());
    AdvanceRealTime(0.1);
    EXPECT_FALSE(src->IsPlaying());

    // Without a clip nothing plays and nothing breaks.
    src->SetClip(nullptr);
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(src->ClipLength(), 0.0f);
}

TEST_F(AudioSourceTest, DeviceThatCannotOpenFallsBackToNoAudioOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so it has to be removed before this test returns;
    // TearDown runs later and could still log.
    SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });

    UseDummyDriver();  // the environment names a driver that does not exist
    AudioSource* src = MakeSource("Sounds/SteelHit");
    AudioSource* other = MakeSource("Sounds/WallHit");
    src->Play();
    other->Play();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_NEAR(src->ClipLength(), 0.8f, 1e-4f);
    EXPECT_TRUE(AudioDevice::IsNoAudioMode());
    // Two sources were made and played after the failed open, yet only the first failure may warn.
    ASSERT_EQ(warnings.size(), 1u) << "the missing device is reported once";
    EXPECT_NE(warnings[0].find("without sound"), std::string::npos) << warnings[0];

    SetLogSink(nullptr);
    // Puts the variable back, or removes it if it was not set, so that later tests can open the
    // dummy driver again.
    saved ? (void)setenv("SDL_AUDIODRIVER", saved->c_str(), 1) : (void)unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ry
