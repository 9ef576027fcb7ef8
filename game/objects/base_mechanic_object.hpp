#pragma once
// The base of the mechanisms (the jetpack and its kin): an item with the
// default behaviour, which answers bullets as Concrete until a mechanism says
// otherwise.

#include "game/objects/base_object_controller.hpp"

namespace game {

class BaseMechanicObject : public BaseObjectController {};

}  // namespace game
