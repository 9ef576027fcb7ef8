#include "engine/audio/audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"

namespace ry {
namespace {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixBufferFrames = 1024;
constexpr int kMaxChannels = 256;

enum class State { Closed, Open, NoAudio };

// What the game knows about each mixer channel. Touched on the main thread only.
struct ChannelSlot {
    uint64_t ticket = 0;
    int group = 0;
    float volume = 1;  // source volume, before group gain
    // A sound started while the game's sound is paused: kept here, not given to
    // the mixer, until the pause ends (the channel is reserved for it).
    Mix_Chunk* held = nullptr;
    bool heldLoop = false;
};

struct DeviceState {
    AudioDeviceOptions options;
    State state = State::Closed;
    bool ownsSdlAudio = false;
    bool paused = false;
    uint64_t nextTicket = 1;
    std::vector<ChannelSlot> slots;
    std::vector<float> groupGain;
};

DeviceState& S() {
    static DeviceState s;
    return s;
}

int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

float GroupGain(int group) {
    auto& g = S().groupGain;
    return group >= 0 && group < static_cast<int>(g.size()) ? g[group] : 1.0f;
}

void GoNoAudio(const std::string& why) {
    S().state = State::NoAudio;
    LogWarning("Audio: " + why + "; the game runs without sound");
}

bool SlotMatches(ChannelHandle h) {
    auto& slots = S().slots;
    return S().state == State::Open && h.channel >= 0 && h.channel < static_cast<int>(slots.size()) &&
           slots[h.channel].ticket == h.ticket;
}

void GrowChannels() {
    int now = static_cast<int>(S().slots.size());
    int want = std::min(kMaxChannels, now * 2);
    if (want <= now) return;
    Mix_AllocateChannels(want);
    S().slots.resize(want);
}

// A channel neither playing (or paused) in the mixer nor held for a sound; -1 when all are taken.
int FreeChannel() {
    auto& slots = S().slots;
    for (int round = 0; round < 2; ++round) {
        for (size_t ch = 0; ch < slots.size(); ++ch)
            if (!slots[ch].held && Mix_Playing(static_cast<int>(ch)) == 0) return static_cast<int>(ch);
        GrowChannels();
    }
    return -1;
}

void WarnNoChannel() {
    static bool warned = false;
    if (!warned) LogWarning(std::string("Audio: no free mixing channel (") + Mix_GetError() + ")");
    warned = true;
}

// Hands a held sound to the mixer on its reserved channel.
void StartHeld(int ch) {
    ChannelSlot& slot = S().slots[static_cast<size_t>(ch)];
    Mix_Chunk* chunk = slot.held;
    slot.held = nullptr;
    if (Mix_PlayChannel(ch, chunk, slot.heldLoop ? -1 : 0) != ch) {
        WarnNoChannel();
        slot.ticket = 0;
        return;
    }
    Mix_Volume(ch, ToMixVolume(slot.volume * GroupGain(slot.group)));
}

}  // namespace

void AudioDevice::Configure(const AudioDeviceOptions& options) { S().options = options; }

bool AudioDevice::EnsureOpen() {
    auto& s = S();
    if (s.state != State::Closed) return s.state == State::Open;
    if (s.options.disableAudio) {
        s.state = State::NoAudio;
        LogInfo("Audio: disabled; the game runs without sound");
        return false;
    }
    if (s.options.headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            GoNoAudio(std::string("no audio driver (") + SDL_GetError() + ")");
            return false;
        }
        s.ownsSdlAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);  // may fail when Ogg is built in: loading then still works
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kMixBufferFrames) != 0) {
        GoNoAudio(std::string("cannot open a sound device (") + Mix_GetError() + ")");
        if (s.ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.ownsSdlAudio = false;
        return false;
    }
    int channels = std::clamp(s.options.channels, 1, kMaxChannels);
    Mix_AllocateChannels(channels);
    s.slots.assign(channels, ChannelSlot{});
    s.state = State::Open;
    if (s.paused) Mix_Pause(-1);
    return true;
}

bool AudioDevice::IsOpen() { return S().state == State::Open; }
bool AudioDevice::IsNoAudioMode() { return S().state == State::NoAudio; }

void AudioDevice::Shutdown() {
    auto& s = S();
    if (s.state == State::Open) {
        Mix_HaltChannel(-1);
        AudioClip::ClearCache();
        Mix_CloseAudio();
        Mix_Quit();
        if (s.ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        AudioClip::ClearCache();
    }
    s.ownsSdlAudio = false;
    s.slots.clear();
    s.state = State::Closed;
}

void AudioDevice::SilenceForExit() {
    auto& s = S();
    if (s.state == State::Open) {
        Mix_HaltChannel(-1);  // from here on the mixing thread touches no clip
        Mix_HaltMusic();
    }
    s.slots.clear();
    s.state = State::NoAudio;
}

ChannelHandle AudioDevice::Start(Mix_Chunk* chunk, bool loop, float volume, int group, bool paused) {
    auto& s = S();
    if (s.state != State::Open || !chunk) return {};
    const int ch = FreeChannel();
    if (ch < 0) {
        WarnNoChannel();
        return {};
    }
    ChannelSlot& slot = s.slots[static_cast<size_t>(ch)];
    slot = ChannelSlot{s.nextTicket++, group, volume};
    if (paused || s.paused) {
        // The mixer is not trusted with a pause that starts with the sound (see
        // PauseAll): the sound waits here and starts when the pause ends.
        slot.held = chunk;
        slot.heldLoop = loop;
        return {ch, slot.ticket};
    }
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) {
        WarnNoChannel();
        slot.ticket = 0;
        return {};
    }
    Mix_Volume(ch, ToMixVolume(volume * GroupGain(group)));
    return {ch, slot.ticket};
}

bool AudioDevice::IsPlaying(ChannelHandle h) {
    return SlotMatches(h) && (S().slots[h.channel].held || Mix_Playing(h.channel) != 0);
}

void AudioDevice::Halt(ChannelHandle h) {
    if (!SlotMatches(h)) return;
    ChannelSlot& slot = S().slots[h.channel];
    if (slot.held)
        slot.held = nullptr;
    else
        Mix_HaltChannel(h.channel);
    slot.ticket = 0;
}

void AudioDevice::SetVolume(ChannelHandle h, float volume) {
    if (!SlotMatches(h)) return;
    auto& slot = S().slots[h.channel];
    slot.volume = volume;
    Mix_Volume(h.channel, ToMixVolume(volume * GroupGain(slot.group)));
}

void AudioDevice::ApplyGroupGain(int group, float gain) {
    auto& s = S();
    if (group < 0) return;
    if (group >= static_cast<int>(s.groupGain.size())) s.groupGain.resize(group + 1, 1.0f);
    s.groupGain[group] = gain;
    if (s.state != State::Open) return;
    for (size_t ch = 0; ch < s.slots.size(); ++ch) {
        const auto& slot = s.slots[ch];
        if (slot.ticket != 0 && slot.group == group)
            Mix_Volume(static_cast<int>(ch), ToMixVolume(slot.volume * gain));
    }
}

void AudioDevice::PauseAll() {
    S().paused = true;
    if (S().state != State::Open) return;
    // The mixer marks a paused channel with SDL's millisecond tick count, and a
    // mark of 0 reads as "not paused": in the first millisecond after SDL
    // started, a pause would do nothing. Wait that millisecond out.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
}

void AudioDevice::ResumeAll() {
    auto& s = S();
    s.paused = false;
    if (s.state != State::Open) return;
    Mix_Resume(-1);
    for (size_t ch = 0; ch < s.slots.size(); ++ch)
        if (s.slots[ch].held) StartHeld(static_cast<int>(ch));
}

void AudioDevice::Forget(Mix_Chunk* chunk) {
    for (ChannelSlot& slot : S().slots) {
        if (slot.held != chunk) continue;
        slot.held = nullptr;
        slot.ticket = 0;
    }
}

int AudioDevice::ChannelCount() { return static_cast<int>(S().slots.size()); }

float AudioDevice::AppliedVolume(ChannelHandle h) {
    if (!SlotMatches(h)) return -1.0f;
    return static_cast<float>(Mix_Volume(h.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace ry
