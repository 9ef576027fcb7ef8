/*
 * Switches the joint on and off from the rope's two per-frame hooks, so the spring acts only
 * beyond the tied length.
 */
#include "game/mechanics/elastic_controller.hpp"

#include "engine/physics/joints.hpp"

namespace game {

void ElasticController::OnConnected() {
    BaseRopeController::OnConnected();
    if (auto* spring = dynamic_cast<ry::SpringJoint*>(jointConnect())) {
        spring->SetAutoConfigureDistance(false);
        // Set before the first Follow(), which may already disable the joint.
        spring->SetDistance(defLengthRope);
    }
}

void ElasticController::OutOfInitDistance() {
    // Touches the joint only when its state has to change.
    if (ry::Joint* joint = jointConnect(); joint && !joint->enabled()) joint->SetEnabled(true);
}

void ElasticController::InsideInitDistance() {
    if (ry::Joint* joint = jointConnect(); joint && joint->enabled()) joint->SetEnabled(false);
}

}  // namespace game
