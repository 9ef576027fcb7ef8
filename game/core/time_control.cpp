/*
 * Derives the clock's scale from the pause and slow-motion flags, pause taking precedence, and
 * applies it through ChangeTimeScale. Pausing only raises an event here; resuming raises its event
 * first, then settles the flag and the clock.
 */
#include "game/core/time_control.hpp"

#include "game/core/config/game_config.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/utilities.hpp"

namespace game {

float TimeControl::ScaleFor(const GeneralVariables& flags) {
    if (flags.isPauseGame) return 0;
    return flags.isSlowMotion ? GameConfig::TimeScaleSlowMotion : 1.0f;
}

void TimeControl::PauseOrResume(GameEvents& events, GeneralVariables& flags) {
    if (flags.isPauseGame) {
        Resume(events, flags);
        return;
    }
    GameEvents::Raise(events.onPauseGame);
}

void TimeControl::Resume(GameEvents& events, GeneralVariables& flags) {
    GameEvents::Raise(events.onResumeGame);
    // The resume listeners run the clock at 1; slow motion outlived the pause.
    flags.isPauseGame = false;
    // Needs the pause flag already cleared: ScaleFor returns 0 while it is set.
    UltilsFuntion::ChangeTimeScale(ScaleFor(flags));
}

void TimeControl::ToggleSlowMotion(GeneralVariables& flags) {
    flags.isSlowMotion = !flags.isSlowMotion;
    if (!flags.isPauseGame) UltilsFuntion::ChangeTimeScale(ScaleFor(flags));
}

void TimeControl::BackToNormalSpeed(GameEvents& events, GeneralVariables& flags) {
    flags.isSlowMotion = false;
    // Slow motion is already off, so Resume computes scale 1 here.
    if (flags.isPauseGame) Resume(events, flags);
    flags.isPauseGame = false;
    UltilsFuntion::ChangeTimeScale(1);
}

}  // namespace game
