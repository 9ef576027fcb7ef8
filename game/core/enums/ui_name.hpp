#pragma once
// Screens and popups (UIConfig::UIPrefabPath).

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_UI_NAME_LIST(X) \
    X(UIGameplay, 0) \
    X(UIHome, 1) \
    X(PopupSettingGameplay, 2) \
    X(UITutorial, 3) \
    X(PopupRate, 4)

GAME_DEFINE_ENUM(UIName, GAME_UI_NAME_LIST)

}  // namespace game
