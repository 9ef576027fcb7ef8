#pragma once
// {"operation": name, "at": {"world": [x, y]}, "value": v}: the player operation
// `name` on the item under the world point, as the action menu would call it
// on the touched object (for a human, the touched body part). "value" is
// required by the operations that take a number (damage, resize, gravity, the
// bleed radius) and refused by the others. The inject operations give a body
// part what the four syringes give it, without the syringe.

#include <string>
#include <vector>

namespace game {

void RegisterOperationStep();
// Every operation name, in the order they are listed in messages.
std::vector<std::string> OperationNames();

}  // namespace game
