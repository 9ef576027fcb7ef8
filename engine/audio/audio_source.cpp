/*
 * Runs one sound at a time, either on a mixer channel or, without one, by comparing the mixer's
 * playback clock with the clip's length. Play begins with Stop, so an earlier channel is halted
 * before its handle is replaced.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_mixer.hpp"

namespace ry {

AudioSource::AudioSource() : group_(AudioMixer::Main().soundGroup()) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::SetVolume(channel_, volume_);
}

bool AudioSource::SetGroup(std::string_view groupName) {
    int g = AudioMixer::Main().FindGroup(groupName);
    if (g < 0) return false;
    // Only stored: the group reaches the device at the next Play.
    group_ = g;
    return true;
}

void AudioSource::Play() {
    Stop();
    if (!clip_) return;
    AudioMixer& mixer = AudioMixer::Main();
    playing_ = true;
    // Copies for this sound, so a later SetLoop or SetClip does not change when IsPlaying ends.
    playingLoop_ = loop_;
    playingLength_ = clip_->length();
    startedAt_ = mixer.PlaybackClock();
    if (clip_->chunk()) channel_ = AudioDevice::Start(clip_->chunk(), loop_, volume_, group_, mixer.paused());
}

void AudioSource::Stop() {
    AudioDevice::Halt(channel_);
    channel_ = {};
    playing_ = false;
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    if (channel_.valid()) return AudioDevice::IsPlaying(channel_);
    // No channel (no-audio mode): the clip plays for its length on the audio clock.
    return playingLoop_ || AudioMixer::Main().PlaybackClock() - startedAt_ < playingLength_;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace ry
