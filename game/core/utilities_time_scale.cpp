// The one switch for pause (0), slow motion and normal speed.

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/time.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/utilities.hpp"

namespace game {

void UltilsFuntion::ChangeTimeScale(float targetTimeScale) {
    if (!(targetTimeScale > 0)) targetTimeScale = 0;  // negative or NaN: stopped
    ry::Time::SetTimeScale(targetTimeScale);
    const bool paused = targetTimeScale == 0;
    // Scaling the step with the time scale keeps physics stepping 50 times per
    // real second in slow motion; at 0 nothing steps, so any valid length will do.
    ry::Time::SetFixedDeltaTime(paused ? GameConfig::DefaultFixedDeltaTime
                                       : targetTimeScale * GameConfig::DefaultFixedDeltaTime);
    ry::AudioMixer::Main().SetPaused(paused);
}

}  // namespace game
