#pragma once
// STAND-INS for what the gameplay screen calls on parts that are not built
// yet: the size handles on the resize panel, the settings popup and the
// tutorial's step buttons. Unset, the resize targets are not handed on, and
// the other two show a toast (the screen's name, the tutorial's first hint);
// the real parts replace them when they land, and tests install their own to
// watch the calls.

#include <functional>
#include <vector>

#include "engine/core/ref.hpp"
#include "game/core/enums/tutorial_type.hpp"

namespace ry {
class GameObject;
}

namespace game {

struct UIStandIns {
    // PivotScaleEventController.SetTarget(selection) on "panelResizeObject".
    std::function<void(ry::GameObject& panel, const std::vector<ry::Ref<ry::GameObject>>& targets)> setResizeTargets;
    // Opened when PopupSettingGameplay has no screen yet.
    std::function<void()> openSettings;
    // UITutorial opened at `step` with its next and previous buttons.
    std::function<void(TutorialType step)> openTutorialAt;

    static UIStandIns& Get();
    static void Reset() { Get() = UIStandIns{}; }
};

}  // namespace game
