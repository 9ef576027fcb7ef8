#include "game/mechanics/blast_item_controller.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/objects/explosion_blast.hpp"

namespace game {

namespace {
// Room for a crowded blast: a dozen humans of fourteen parts and their items.
constexpr size_t kUsualCatch = 256;
}  // namespace

void BlastItemController::Awake() {
    BasePowerItemController::Awake();
    caught_.reserve(kUsualCatch);
}

void BlastItemController::ReadTuning(const DataWeapon& row) {
    maxForceExplosion = ReadNumber(row.para2, "para2 (push)");
    upwardForce = ReadNumber(row.para3, "para3 (upward push)");
}

// The pool moves an object to its new place before enabling it, so the blast
// goes off where the finger is, on the first spawn and on every reuse.
void BlastItemController::OnEnable() { Explosion(); }

void BlastItemController::Explosion() {
    ++explosions_;
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    if (!world) return;
    const float s = std::fabs(gameObject().localScale().x);
    ApplyBlast(*world,
               {.centre = gameObject().position(),
                .radius = radiusEffect * s,
                .damage = damage,
                .force = maxForceExplosion * s,
                .upward = upwardForce * s,
                .source = &gameObject()},
               caught_);
}

}  // namespace game
