/*
 * Leaves the whole blast to the base class and adds only a fixed fuse, started by Active().
 */
#include "game/explosives/grenade_controller.hpp"

#include "engine/resources/component_registry.hpp"

namespace game {

void GrenadeController::Active() {
    // StartFuse() restarts a running fuse, so without this each press would delay the explosion.
    if (isActived) return;
    StartFuse(fuseSeconds);
    isActived = true;
}

void GrenadeController::ReadFields(ry::FieldReader& f, GrenadeController& c) {
    BaseObjectController::ReadFields(f, c);
    c.fuseSeconds = f.Float("fuseSeconds", c.fuseSeconds);
}

}  // namespace game
