#pragma once
// Paths of the one-shot sounds and the mixer's volume range in decibels.

#include <map>
#include <string>

#include "game/core/enums/sound_id.hpp"

namespace game {

struct AudioConfig {
    static constexpr float MIN_MUSIC_VOLUME = -50.0f;
    static constexpr float MAX_MUSIC_VOLUME = 0.0f;
    static constexpr float MIN_SFX_VOLUME = -50.0f;
    static constexpr float MAX_SFX_VOLUME = 0.0f;
    // Low enough to be silent: what a muted group is set to.
    static constexpr float VOLUME_OFF = -90.0f;

    static const std::map<SoundID, std::string>& dictAudioPaths();
    // The sound's template path, or null for a sound without one.
    static const std::string* PathOf(SoundID sound);
};

}  // namespace game
