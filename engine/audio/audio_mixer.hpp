#pragma once
// The game's mixer ("MainMixed"): named groups whose levels are exposed as
// decibel parameters, and the global pause.
//
//   group "Music"  <- parameter "MusicVolume"
//   group "Sound"  <- parameter "SoundVolume"   (the default group of a source)
//
// A group's gain (10^(dB/20); -90 dB or below is silence) multiplies the volume
// of every source routed to it, including sounds already playing.

#include <string>
#include <string_view>
#include <vector>

namespace ry {

class AudioMixer {
public:
    static AudioMixer& Main();

    const std::string& name() const { return name_; }

    // Group index by name, or -1.
    int FindGroup(std::string_view groupName) const;
    int soundGroup() const { return 1; }
    const std::string& groupName(int group) const { return groups_.at(group).name; }
    int groupCount() const { return static_cast<int>(groups_.size()); }
    // Adds a group with its own level parameter; returns its index (the existing one if the name is taken).
    int AddGroup(std::string groupName, std::string parameter);

    // Exposed parameters in dB. False for an unknown parameter name.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Linear gain a group currently applies.
    float GroupGain(int group) const;

    // Global pause: every sound stops where it is and sounds started while
    // paused wait too; resume continues them all.
    void PauseAll();
    void ResumeAll();
    void SetPaused(bool paused) { paused ? PauseAll() : ResumeAll(); }
    bool paused() const { return paused_; }

    // Real seconds of sound time: stands still while paused. Sources in no-audio
    // mode measure their playback on this clock.
    double PlaybackClock() const;

    // Back to 0 dB everywhere, not paused (tests, a fresh session).
    void Reset();

private:
    AudioMixer();

    struct Group {
        std::string name;
        std::string parameter;
        float decibels = 0;
    };

    std::string name_ = "MainMixed";
    std::vector<Group> groups_;
    bool paused_ = false;
    double pausedSince_ = 0;
    double pausedTotal_ = 0;
};

}  // namespace ry
