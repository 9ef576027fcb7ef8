/*
 * Bursts from either a lit fuse or a hard knock. Active shows the flame and starts the fuse, a
 * strong enough collision calls Explosion directly, and Explosion puts the flame out again.
 */
#include "game/explosives/petrol_bomb_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void PetrolBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    if (fireParticle) fireParticle->SetActive(false);
}

void PetrolBombController::Active() {
    // A second press must not start the fuse over.
    if (isActived) return;
    if (fireParticle) fireParticle->SetActive(true);
    StartFuse(fuseSeconds);
    isActived = true;
}

void PetrolBombController::OnCollisionEnter(const ry::Collision& collision) {
    if (collision.TotalImpulse().Length() > triggerImpulse) Explosion();
}

void PetrolBombController::Explosion() {
    // Fuse and knock can both lead here, so whichever comes second does nothing.
    if (HasExploded()) return;
    BaseExplosiveObject::Explosion();
    if (fireParticle) fireParticle->SetActive(false);
}

void PetrolBombController::ReadFields(ry::FieldReader& f, PetrolBombController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("fireParticle", c.fireParticle);
    c.fuseSeconds = f.Float("fuseSeconds", c.fuseSeconds);
    c.triggerImpulse = f.Float("triggerImpulse", c.triggerImpulse);
}

}  // namespace game
