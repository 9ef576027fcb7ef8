#pragma once
// STAND-INS for what the gameplay screen calls on parts that are not built
// yet: the settings popup and the tutorial's step buttons. Unset, they show a
// toast (the screen's name, the tutorial's first hint); the real parts
// replace them when they land, and tests install their own to watch the calls.

#include <functional>

#include "game/core/enums/tutorial_type.hpp"

namespace game {

struct UIStandIns {
    // Opened when PopupSettingGameplay has no screen yet.
    std::function<void()> openSettings;
    // UITutorial opened at `step` with its next and previous buttons.
    std::function<void(TutorialType step)> openTutorialAt;

    static UIStandIns& Get();
    static void Reset() { Get() = UIStandIns{}; }
};

}  // namespace game
