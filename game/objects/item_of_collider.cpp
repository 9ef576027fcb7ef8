/*
 * Resolves something touched to the item behind it, trying the nearest object first: the object's
 * own item, then the item on its collider's body, with the object overload handing over to the
 * collider one.
 */
#include "game/objects/item_of_collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/objects/i_general_object.hpp"

namespace game {

IGeneralObject* ItemOf(ry::Collider& collider) {
    if (auto* item = collider.gameObject().GetComponent<IGeneralObject>()) return item;
    ry::RigidBody* body = collider.attachedRigidbody();
    return body ? body->gameObject().GetComponent<IGeneralObject>() : nullptr;
}

IGeneralObject* ItemOf(ry::GameObject& go) {
    if (auto* item = go.GetComponent<IGeneralObject>()) return item;
    auto* collider = go.GetComponent<ry::Collider>();
    return collider ? ItemOf(*collider) : nullptr;
}

}  // namespace game
