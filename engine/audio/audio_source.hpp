#pragma once
// Plays one clip on a scene object: gun shots, fuses, engine loops, the
// one-shot sound objects of the sound manager.
//
// Play() always restarts the clip from its start; Stop() ends it. A disabled or
// destroyed source falls silent. The loop flag and the clip take effect at the
// next Play(); volume and group levels apply at once, also to a playing sound.

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/component.hpp"

namespace ry {

class AudioSource : public Component {
public:
    AudioSource();

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    // Seconds of the current clip (0 without one).
    float ClipLength() const { return clip_ ? clip_->length() : 0.0f; }

    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool playOnAwake() const { return playOnAwake_; }
    // Plays whenever the source becomes active (so pooled copies restart on spawn).
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Mixer group (see AudioMixer); "Sound" unless set. False for an unknown group.
    bool SetGroup(std::string_view groupName);
    int group() const { return group_; }

    void Play();
    void Stop();
    // True from Play() until the clip ends (never, when looping) or Stop().
    // Still true while the whole game's sound is paused.
    bool IsPlaying() const;
    // The mixer channel of the current sound (invalid in no-audio mode).
    ChannelHandle channel() const { return channel_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool playOnAwake_ = false;
    float volume_ = 1;
    int group_;

    bool playing_ = false;
    bool playingLoop_ = false;
    float playingLength_ = 0;
    double startedAt_ = 0;  // on the mixer's playback clock
    ChannelHandle channel_;
};

}  // namespace ry
