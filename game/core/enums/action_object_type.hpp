#pragma once
// Entries of the action menu. Record and Crawl are declared but offered by no category.

#include "game/core/enums/enum_traits.hpp"

namespace game {

#define GAME_ACTION_OBJECT_TYPE_LIST(X) \
    X(Active, 0) \
    X(AutoAttack, 1) \
    X(AutoAim, 2) \
    X(Freeze, 3) \
    X(ChangeGravity, 4) \
    X(Record, 5) \
    X(CameraFollow, 6) \
    X(Resize, 7) \
    X(Clean, 8) \
    X(SetTeam, 9) \
    X(Flip, 10) \
    X(Walk, 11) \
    X(Sit, 12) \
    X(Crawl, 13) \
    X(CleanAnim, 14)

GAME_DEFINE_ENUM(ActionObjectType, GAME_ACTION_OBJECT_TYPE_LIST)

}  // namespace game
