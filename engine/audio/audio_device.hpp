#pragma once
// The one sound output of the process, opened through SDL_mixer the first time
// a clip is loaded or played.
//
// Headless runs use SDL's "dummy" driver (sound is mixed and thrown away, so
// channels play and finish in real time). When no device can be opened at all
// the game runs in no-audio mode: one warning is logged, clips still load their
// lengths from the files, and sources report playing for the clip's length on
// the audio clock instead of a real channel.

#include <cstdint>

struct Mix_Chunk;

namespace ry {

struct AudioDeviceOptions {
    // Use the dummy driver unless SDL_AUDIODRIVER names another one.
    bool headless = false;
    // Never try to open a device (a muted run, or tests of the no-audio path).
    bool disableAudio = false;
    // Mixing channels to start with; more are added when every one is busy.
    int channels = 32;
};

// A playing sound: a mixer channel plus the ticket of the Play call that took
// it, so a channel reused by a later sound no longer answers for this one.
struct ChannelHandle {
    int channel = -1;
    uint64_t ticket = 0;
    bool valid() const { return channel >= 0; }
};

class AudioDevice {
public:
    // Takes effect at the next open (call Shutdown first to switch a running device).
    static void Configure(const AudioDeviceOptions& options);
    // Opens the device if that has not been tried yet; true when real sound plays.
    static bool EnsureOpen();
    static bool IsOpen();        // a real (or dummy) device is mixing
    static bool IsNoAudioMode(); // opening was tried and failed, or audio is disabled
    // Stops every channel, forgets cached clips and closes the device.
    static void Shutdown();
    // For a process about to end: silences every channel and stops using the
    // device, but leaves it open. Closing it would wait for SDL's mixing thread
    // to wake up (tens of milliseconds); the system takes the device back anyway.
    static void SilenceForExit();

    // Starts `chunk` on a free channel at `volume` (0..1, already including group gain).
    // Starts paused when `paused`. Invalid handle when nothing could be started.
    static ChannelHandle Start(Mix_Chunk* chunk, bool loop, float volume, int group, bool paused);
    static bool IsPlaying(ChannelHandle h);
    static void Halt(ChannelHandle h);
    static void SetVolume(ChannelHandle h, float volume);
    // Re-applies `gain` to every channel of `group`: each keeps its own source volume.
    static void ApplyGroupGain(int group, float gain);
    // The game's sound pause. Sounds started while paused are held by the
    // device itself and start when it ends.
    static void PauseAll();
    static void ResumeAll();
    // Drops held sounds of a chunk that is about to be freed.
    static void Forget(Mix_Chunk* chunk);
    static int ChannelCount();
    // Level the mixer applies to a playing channel, 0..1 (-1 when it is not playing);
    // lets tests and diagnostics see the group gain reach the channel.
    static float AppliedVolume(ChannelHandle h);
};

}  // namespace ry
