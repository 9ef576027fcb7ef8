#pragma once
// The game's three speeds: running (time scale 1), slow motion (0.2) and paused
// (0). Slow motion is remembered across a pause, so every way out of a pause
// goes through Resume, which puts the slowed clock back; the pause flag and the
// clock never disagree.
//
//   TimeControl::PauseOrResume(events, flags);   // the pause button
//   TimeControl::ToggleSlowMotion(flags);        // the slow-motion button

namespace game {

class GameEvents;
class GeneralVariables;

struct TimeControl {
    // Raises onPauseGame while running; while paused, Resume.
    static void PauseOrResume(GameEvents& events, GeneralVariables& flags);
    // Raises onResumeGame, then slows the clock again if slow motion is on.
    static void Resume(GameEvents& events, GeneralVariables& flags);
    // Flips slow motion; while paused only the flag changes, resuming applies it.
    static void ToggleSlowMotion(GeneralVariables& flags);
    // Running at normal speed: resumed if paused (so everything that froze hears
    // of it), slow motion off, time scale 1.
    static void BackToNormalSpeed(GameEvents& events, GeneralVariables& flags);
    // The time scale the flags ask for.
    static float ScaleFor(const GeneralVariables& flags);
};

}  // namespace game
