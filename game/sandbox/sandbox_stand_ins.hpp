#pragma once
// STAND-INS for what the sandbox calls on screens that are not built yet: the
// action menu, the small action bar and the tutorial popup. Each hook logs by
// default; the action menu and the tutorial replace them when they land, and
// tests install their own to watch the calls.

#include <functional>

#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/tutorial_type.hpp"

namespace game {

struct SandboxStandIns {
    // UIGameplay.ShowMenuAction(category): the action menu for the selection.
    std::function<void(CategoryItemType)> showMenuAction;
    // UIGameplay.IsShowingMenuAction(): spawning is refused while it is open.
    std::function<bool()> isShowingMenuAction;
    // UIGameplay.HideAllMenuControll() + HideMenuActionAndMenuItem().
    std::function<void()> hideMenus;
    // Opens the UITutorial popup on CanvasPopupGameplay and forces the step.
    std::function<void(TutorialType)> showTutorial;

    static SandboxStandIns& Get();
    static void Reset() { Get() = SandboxStandIns{}; }

    // The calls as the sandbox makes them: the hook if set, else a log line.
    static void ShowMenuAction(CategoryItemType category);
    static bool IsShowingMenuAction();
    static void HideMenus();
    static void ShowTutorial(TutorialType step);
    // UIGameplay.HideMenuMiniAction(), through the items' own hook.
    static void HideMenuMiniAction();
};

}  // namespace game
