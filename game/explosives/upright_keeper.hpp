#pragma once
// Keeps its body falling upright: every physics step the spin stops and the
// body turns a share of the way back to level. A bomblet lands on its nose
// this way, whatever tumble the burst gave it.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class FieldReader;
class RigidBody;
}  // namespace ry

namespace game {

class UprightKeeper : public ry::Component {
public:
    UprightKeeper() : ry::Component(kFixedUpdate) {}

    // Template field: turnShare (0..1 of the way back to level per physics step).
    static void ReadFields(ry::FieldReader& f, UprightKeeper& c);

    float turnShare = 0.1f;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    ry::Ref<ry::RigidBody> body_;
};

}  // namespace game
