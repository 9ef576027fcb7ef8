#include "game/characters/hinge_stretch.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"

namespace game {

namespace {

// A joint whose anchors both sit at their centres still has this much reach,
// so that a gap is never divided by zero.
constexpr float kLeastReach = 0.01f;

}  // namespace

float HingeStretch(const ry::HingeJoint& hinge) {
    const ry::RigidBody* other = hinge.connectedBody();
    if (!other) return 1;
    const ry::Vec2 own = hinge.worldAnchor(), connected = hinge.worldConnectedAnchor();
    const float reach = ry::Distance(own, hinge.gameObject().position()) +
                        ry::Distance(connected, other->gameObject().position());
    return 1 + ry::Distance(own, connected) / std::max(reach, kLeastReach);
}

}  // namespace game
