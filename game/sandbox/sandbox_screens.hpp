#pragma once
// What the sandbox asks of the screens above it: the popup framework's
// floating message and the item menu's mirror switches. The sandbox may not
// include the screens, so the shell's wiring fills these in when the game
// starts. Unanswered, the message is only logged and nothing is mirrored.

#include <functional>
#include <string>

#include "game/core/enums/category_item_type.hpp"

namespace game {

struct SandboxScreens {
    // PopupMgr.ShowPopupText(text, CanvasPopupGeneral).
    std::function<void(const std::string& text)> showFloatingText;
    // UIGameplay.categoryFlipStatus: new items of the category are placed mirrored.
    std::function<bool(CategoryItemType category)> isFlipOn;
};

}  // namespace game
