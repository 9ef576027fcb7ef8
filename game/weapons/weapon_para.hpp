#pragma once
// A number a weapon takes from one of its data row's paraN cells. A missing
// or unusable cell (empty, not a number, negative) is told once, naming the
// item data's row and column, and the weapon goes on with `fallback`.

#include <string>

#include "game/core/enums/object_id.hpp"

namespace ry {
class GameObject;
}

namespace game {

float ReadWeaponPara(const std::string& cell, const char* column, float fallback, const ry::GameObject& weapon,
                     ObjectID id);

}  // namespace game
