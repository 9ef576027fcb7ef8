#pragma once
// The item a collider stands for: the item on the collider's own object, else
// the one on the object of the body it belongs to (a blade, a wheel or a plank
// on a child of an item stands for the item). Burning, fire spreading and the
// powers find what they touched through it.

namespace ry {
class Collider;
class GameObject;
}  // namespace ry

namespace game {

class IGeneralObject;

// The item, or null when the collider belongs to none.
IGeneralObject* ItemOf(ry::Collider& collider);
// The same for an object: its own item, else the one its collider stands for.
IGeneralObject* ItemOf(ry::GameObject& go);

}  // namespace game
