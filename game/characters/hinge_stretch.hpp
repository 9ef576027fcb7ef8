#pragma once
// How far a body part's hinge has been pulled apart, for telling a torn joint
// from a bent or resized one. The distance between the two parts' centres is
// no measure: it changes with the bend of the joint (an arm raised over the
// head sits three times as far from its shoulder's centre as one hanging down)
// and with the human's size. The gap between the two anchors changes with
// neither.
//
//   if (HingeStretch(*hinge) > 1.2f) LoseLimb();

namespace ry {
class HingeJoint;
}

namespace game {

// 1 while the anchors meet; 1 + the gap between them over the reach of the
// joint (how far each anchor lies from its part's centre, together, at the
// parts' present scale). 1 for a hinge without a connected body.
float HingeStretch(const ry::HingeJoint& hinge);

}  // namespace game
