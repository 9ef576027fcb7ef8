#pragma once
// Whether what an explosive touched is the living thing it hunts: the target
// itself or, for a human, one of its parts (a human is touched through them).
//
//   if (IsHuntedTouch(collision.otherGameObject, trTarget.Get())) Explosion();

#include "engine/core/game_object.hpp"

namespace game {

inline bool IsHuntedTouch(const ry::GameObject* touched, const ry::GameObject* target) {
    return target && touched && (touched == target || touched->IsChildOf(*target));
}

}  // namespace game
