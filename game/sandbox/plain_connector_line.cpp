/*
 * Lays the line over its joint by moving, turning and stretching its own object, and destroys that
 * object once the joint is gone or broken.
 */
#include "game/sandbox/plain_connector_line.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"

namespace game {

void PlainConnectorLine::SetJoint(ry::Joint* joint) {
    joint_ = joint;
    Follow();
}

void PlainConnectorLine::Follow() {
    ry::Joint* joint = joint_.Get();
    if (!joint) {
        // Get is also null before SetJoint gives a joint; only a joint that has died ends the
        // line.
        if (joint_.IsDead()) ry::Destroy(&gameObject());
        return;
    }
    if (joint->IsBeingDestroyed() || joint->gameObject().IsBeingDestroyed() || joint->broken()) {
        ry::Destroy(&gameObject());
        return;
    }
    const ry::Vec2 from = joint->gameObject().TransformPoint(joint->anchor());
    const ry::RigidBody* other = joint->connectedBody();
    // Without a second body the connected anchor is used as a world point already.
    const ry::Vec2 to = other ? other->gameObject().TransformPoint(joint->connectedAnchor()) : joint->connectedAnchor();
    const ry::Vec2 d = to - from;
    gameObject().SetPositionAndRotation(from, std::atan2(d.y, d.x) * ry::kRad2Deg);
    gameObject().SetLocalScale({std::sqrt(d.x * d.x + d.y * d.y), 1});
}

}  // namespace game
