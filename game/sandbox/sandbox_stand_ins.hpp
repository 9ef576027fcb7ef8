#pragma once
// STAND-INS for what the sandbox calls on screens that are not built yet: the
// tutorial popup. The hook logs by default; the tutorial replaces it when it
// lands, and tests install their own to watch the calls.

#include <functional>

#include "game/core/enums/tutorial_type.hpp"

namespace game {

struct SandboxStandIns {
    // Opens the UITutorial popup on CanvasPopupGameplay and forces the step.
    std::function<void(TutorialType)> showTutorial;

    static SandboxStandIns& Get();
    static void Reset() { Get() = SandboxStandIns{}; }

    // The call as the sandbox makes it: the hook if set, else a log line.
    static void ShowTutorial(TutorialType step);
};

}  // namespace game
