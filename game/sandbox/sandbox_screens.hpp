#pragma once
// What the sandbox asks of the screens above it: the popup framework's
// floating message, the item menu's mirror switches and the action menu. The
// sandbox may not include the screens, so the shell's wiring fills these in
// when the game starts. Unanswered, the message is only logged, nothing is
// mirrored and no menu opens.

#include <functional>
#include <string>

#include "game/core/enums/category_item_type.hpp"

namespace game {

struct SandboxScreens {
    // PopupMgr.ShowPopupText(text, CanvasPopupGeneral).
    std::function<void(const std::string& text)> showFloatingText;
    // UIGameplay.categoryFlipStatus: new items of the category are placed mirrored.
    std::function<bool(CategoryItemType category)> isFlipOn;
    // UIGameplay.ShowMenuAction(category): the action menu for the selection.
    std::function<void(CategoryItemType category)> showMenuAction;
    // UIGameplay.IsShowingMenuAction(): a tap places nothing while it is open.
    std::function<bool()> isShowingMenuAction;
    // UIGameplay.HideAllMenuControll() + HideMenuActionAndMenuItem().
    std::function<void()> hideMenus;
    // UIGameplay.HideMenuMiniAction(): the finger let go of what it held.
    std::function<void()> hideMenuMiniAction;
};

}  // namespace game
