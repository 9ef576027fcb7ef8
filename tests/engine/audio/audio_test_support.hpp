#pragma once
// Puts the audio module into a known state for one test: the dummy driver (or
// no-audio mode), mixer at 0 dB and not paused, clocks at zero.

#include <gtest/gtest.h>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/time.hpp"

namespace ry::test {

class AudioTest : public ::testing::Test {
protected:
    void UseDummyDriver() { Reopen(AudioDeviceOptions{.headless = true}); }
    void UseNoAudioMode() { Reopen(AudioDeviceOptions{.disableAudio = true}); }

    void TearDown() override {
        AudioMixer::Main().Reset();
        AudioDevice::Shutdown();
        AudioDevice::Configure(AudioDeviceOptions{.headless = true});
    }

    // Advances the real clock the way the frame loop does.
    static void AdvanceRealTime(double seconds, double frame = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Time::BeginFrame(frame);
    }

private:
    void Reopen(const AudioDeviceOptions& options) {
        AudioDevice::Shutdown();
        AudioDevice::Configure(options);
        Time::Reset();
        AudioMixer::Main().Reset();
        AudioDevice::EnsureOpen();
    }
};

}  // namespace ry::test
