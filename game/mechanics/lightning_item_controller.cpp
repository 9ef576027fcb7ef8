#include "game/mechanics/lightning_item_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void LightningItemController::Explosion() {
    BlastItemController::Explosion();
    for (ry::Collider* collider : caught()) {
        // Only what physics moves burns, as only that was pushed; the power's
        // own pieces never catch.
        if (!collider->attachedRigidbody()) continue;
        ry::GameObject& hit = collider->gameObject();
        if (&hit == &gameObject() || hit.IsChildOf(gameObject())) continue;
        SetAlight(hit);
    }
}

}  // namespace game
