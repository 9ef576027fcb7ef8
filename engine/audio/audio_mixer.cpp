/*
 * Keeps a decibel level for each group and hands its linear gain to the device, so channels
 * already playing change too. Pausing stops the device and the playback clock together, which
 * keeps sources without a channel in step. Groups are only ever appended here, so an index stays
 * good.
 */
#include "engine/audio/audio_mixer.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/decibels.hpp"
#include "engine/core/time.hpp"

namespace ry {

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    groups_.push_back({"Music", "MusicVolume", 0});
    groups_.push_back({"Sound", "SoundVolume", 0});
}

int AudioMixer::FindGroup(std::string_view groupName) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == groupName) return static_cast<int>(i);
    return -1;
}

int AudioMixer::AddGroup(std::string groupName, std::string parameter) {
    // A taken name wins: the level and parameter of the existing group stay as they are, and
    // `parameter` is dropped.
    if (int existing = FindGroup(groupName); existing >= 0) return existing;
    groups_.push_back({std::move(groupName), std::move(parameter), 0});
    return static_cast<int>(groups_.size()) - 1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].parameter != parameter) continue;
        groups_[i].decibels = decibels;
        AudioDevice::ApplyGroupGain(static_cast<int>(i), DecibelsToGain(decibels));
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const auto& g : groups_) {
        if (g.parameter != parameter) continue;
        decibels = g.decibels;
        return true;
    }
    return false;
}

float AudioMixer::GroupGain(int group) const {
    if (group < 0 || group >= static_cast<int>(groups_.size())) return 1.0f;
    return DecibelsToGain(groups_[group].decibels);
}

void AudioMixer::PauseAll() {
    if (paused_) return;
    paused_ = true;
    pausedSince_ = Time::RealTime();
    AudioDevice::PauseAll();
}

void AudioMixer::ResumeAll() {
    if (!paused_) return;
    paused_ = false;
    pausedTotal_ += Time::RealTime() - pausedSince_;
    AudioDevice::ResumeAll();
}

double AudioMixer::PlaybackClock() const {
    double now = Time::RealTime();
    // Paused at 10 s and resumed at 14 s, the clock reads 10 during the pause and 16 at 20 s.
    return (paused_ ? pausedSince_ : now) - pausedTotal_;
}

void AudioMixer::Reset() {
    ResumeAll();
    // Must follow ResumeAll, which adds the pause just ended to this total.
    pausedTotal_ = 0;
    for (size_t i = 0; i < groups_.size(); ++i) SetFloat(groups_[i].parameter, 0);
}

}  // namespace ry
