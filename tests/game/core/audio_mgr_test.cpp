/*
 * Plays sounds through an AudioMgr and checks which source is heard, when it ends and what level
 * the mixer holds. A sound takes one of two ways: the single source the manager keeps for its id,
 * or copies that SimplePool makes from the same template. Copies go back to their pool as frames
 * are stepped, while a timed loop ends through a job on the main-thread queue, which the test has
 * to drain itself. The mixer is shared by the tests, so the fixture resets it around each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/main_thread_queue.hpp"
#include "game/core/audio_mgr.hpp"
#include "game/core/config/audio_config.hpp"
#include "tests/game/core/scene_fixture.hpp"

namespace game::test {
namespace {

class AudioMgrTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        // Volumes live in the shared mixer rather than in the AudioMgr, so a level set by an
        // earlier test would otherwise still be there.
        ry::AudioMixer::Main().Reset();
    }
    void TearDown() override {
        ry::AudioMixer::Main().Reset();
        CoreSceneTest::TearDown();
    }
    // The path is dereferenced unchecked, so the id must have an entry in AudioConfig. This is the
    // template the pool checks below use as their key.
    static const ry::Template* SoundTemplate(SoundID id) { return ry::LoadTemplate(*AudioConfig::PathOf(id)); }

};

TEST_F(AudioMgrTest, EverySoundHasOnePersistentSourceWithItsClip) {
    AudioMgr audio(nullptr);
    for (const auto& [id, path] : AudioConfig::dictAudioPaths()) {
        SCOPED_TRACE(path);
        ry::AudioSource* source = audio.GetAudioSource(id);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_GT(source->ClipLength(), 0.0f);
        EXPECT_TRUE(source->gameObject().persistent());
        EXPECT_TRUE(source->gameObject().activeSelf());
    }
    // No template or clip problem was reported (an absent sound device may be).
    for (const auto& line : logLines) EXPECT_EQ(line.find("Sounds/"), std::string::npos) << line;
}

TEST_F(AudioMgrTest, IgnoringDuplicatesRestartsTheOneSource) {
    AudioMgr audio(nullptr);
    ry::AudioSource* own = audio.GetAudioSource(SoundID::WallHit);
    ASSERT_NE(own, nullptr);
    own->gameObject().SetActive(false);  // switched off meanwhile: playing turns it back on
    audio.PlaySound(SoundID::WallHit, true);
    audio.PlaySound(SoundID::WallHit, true);
    EXPECT_TRUE(own->gameObject().activeSelf());
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_EQ(SimplePool::FindPool(SoundTemplate(SoundID::WallHit)), nullptr);  // no copies made
}

TEST_F(AudioMgrTest, OverlappingCopiesComeFromThePoolAndGoBackAfterTheClip) {
    AudioMgr audio(nullptr);
    ry::AudioSource* own = audio.GetAudioSource(SoundID::SteelHit);
    ASSERT_NE(own, nullptr);
    const float length = own->ClipLength();
    audio.PlaySound(SoundID::SteelHit, false);
    // One frame passes between the two requests, so the first copy is still out and the pool has
    // to make a second.
    Frames(1);
    audio.PlaySound(SoundID::SteelHit, false);

    Pool* pool = SimplePool::FindPool(SoundTemplate(SoundID::SteelHit));
    ASSERT_NE(pool, nullptr);
    // nextId is the number the next copy would get: it starts at 1 and has moved on by two.
    EXPECT_EQ(pool->nextId, 3);  // two copies at once
    ry::GameObject* second = SimplePool::GetLastActiveobj(SoundTemplate(SoundID::SteelHit));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "SteelHit (2)");
    EXPECT_TRUE(second->GetComponent<ry::AudioSource>()->IsPlaying());
    EXPECT_FALSE(own->IsPlaying());  // the own source stays quiet

    // A frame is 0.02 s, so a 0.5 s clip gives 25 + 3 = 28 frames. The spare frames make up for
    // the cast rounding down.
    Frames(static_cast<int>(length / 0.02f) + 3);
    EXPECT_EQ(pool->inactive.size(), 2u);
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(AudioMgrTest, VolumesAtOrBelowTheMinimumSwitchTheGroupOff) {
    AudioMgr audio(nullptr);
    struct Case {
        float set;
        float expected;
    };
    // The limit itself counts as off: -50 becomes -90 while -49 is kept.
    const Case cases[] = {{-50, -90}, {-49, -49}, {-80, -90}, {0, 0}, {-10.5f, -10.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // 1 is a level no case expects, so a read that left the variable alone could not pass.
        float music = 1, sound = 1;
        audio.SetMusicVolume(c.set);
        audio.SetSoundVolume(c.set);
        ASSERT_TRUE(ry::AudioMixer::Main().GetFloat("MusicVolume", music));
        ASSERT_TRUE(ry::AudioMixer::Main().GetFloat("SoundVolume", sound));
        EXPECT_FLOAT_EQ(music, c.expected);
        EXPECT_FLOAT_EQ(sound, c.expected);
    }
    float level = 1;
    audio.SetSoundOn(false);
    ry::AudioMixer::Main().GetFloat("SoundVolume", level);
    EXPECT_FLOAT_EQ(level, -90);
    // The last case left music at -10.5; switching it on gives 0, not the earlier level.
    audio.SetMusicOn(true);
    ry::AudioMixer::Main().GetFloat("MusicVolume", level);
    EXPECT_FLOAT_EQ(level, 0);
}

TEST_F(AudioMgrTest, LoopPlaysTheOwnSourceUntilTheWallClockRunsOut) {
    AudioMgr audio(nullptr);
    ry::AudioSource* own = audio.GetAudioSource(SoundID::WallHit);
    ASSERT_NE(own, nullptr);
    own->SetLoop(true);                  // only the timed stop can end it
    own->gameObject().SetActive(false);  // switched off meanwhile: the loop turns it back on
    // Empties the queue first, since the wait below takes any pending job as the sign that the
    // timer has fired.
    ry::MainThreadQueue::Get().Drain();
    audio.PlaySoundLoop(SoundID::WallHit, 0.01f);
    EXPECT_TRUE(own->gameObject().activeSelf());
    EXPECT_TRUE(own->IsPlaying());
    // No frame runs here, so game time cannot be what ends it; wait (bounded,
    // without asserting how long) for the timer to hand the stop back.
    for (int i = 0; i < 5000 && ry::MainThreadQueue::Get().Pending() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(own->IsPlaying());  // the stop waits for the main thread
    ry::MainThreadQueue::Get().Drain();
    EXPECT_FALSE(own->IsPlaying());
}

TEST_F(AudioMgrTest, StopSoundSilencesTheOwnSource) {
    AudioMgr audio(nullptr);
    audio.PlaySound(SoundID::BombExplosion, true);
    audio.StopSound(SoundID::BombExplosion);
    ry::AudioSource* own = audio.GetAudioSource(SoundID::BombExplosion);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsPlaying());
}

}  // namespace
}  // namespace game::test
