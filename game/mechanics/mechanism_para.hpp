#pragma once
// Reads a mechanism's number from its data row: a para column that is empty,
// not a number or negative gives an error naming the row and column, and the
// fallback, so the mechanism still works.

#include <string>

#include "game/core/enums/object_id.hpp"

namespace ry {
class GameObject;
}

namespace game {

float ReadMechanismPara(const std::string& cell, const char* column, float fallback, const ry::GameObject& item,
                        ObjectID id);

}  // namespace game
