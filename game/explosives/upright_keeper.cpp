/*
 * Levels a dynamic body step by step: Awake looks the body up, and FixedUpdate stops its spin and
 * moves its rotation towards 0.
 */
#include "game/explosives/upright_keeper.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"

namespace game {

void UprightKeeper::Awake() { body_ = gameObject().GetComponent<ry::RigidBody>(); }

void UprightKeeper::FixedUpdate() {
    ry::RigidBody* body = body_.Get();
    if (!body || body->bodyType() != ry::BodyType::Dynamic) return;
    body->SetAngularVelocity(0);
    // With turnShare 0.1 a tilt of 1 becomes 0.9, then 0.81.
    body->SetRotation(ry::LerpAngle(body->rotation(), 0.0f, turnShare));
}

void UprightKeeper::ReadFields(ry::FieldReader& f, UprightKeeper& c) {
    // Above 1 the turn would overshoot level; below 0 it would lead away from it.
    c.turnShare = std::clamp(f.Float("turnShare", c.turnShare), 0.0f, 1.0f);
}

}  // namespace game
