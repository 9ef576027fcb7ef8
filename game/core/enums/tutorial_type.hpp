#pragma once
// Tutorial steps, in the order they are taught. Hint texts: GameConfig::DescriptionTutorials.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_TUTORIAL_TYPE_LIST(X) \
    X(DropItem, 0) \
    X(HoldAndUseMiniBar, 1) \
    X(ShowMenuAction, 2) \
    X(HumanHoldWeapon, 3) \
    X(MultilSelect, 4) \
    X(HumanAutoAttack, 5) \
    X(UseConnectTool, 6) \
    X(ResizeObject, 7) \
    X(UsePower, 8) \
    X(ActiveSyringe, 9) \
    X(WearClothes, 10) \
    X(UseYonduArrow, 11)

GAME_DEFINE_ENUM(TutorialType, GAME_TUTORIAL_TYPE_LIST)

}  // namespace game
