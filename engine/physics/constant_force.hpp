#pragma once
// Pushes its body every physics step: a world force, a force in the body's own
// axes, and a torque (N·m, counter-clockwise). A body with an enabled constant
// force never falls asleep.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace ry {

class RigidBody;
class PhysicsWorld;

class ConstantForce : public Component {
public:
    ConstantForce() = default;

    Vec2 force;
    Vec2 relativeForce;
    float torque = 0;

    RigidBody* body() const { return body_.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Apply();
    Ref<RigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    int registryIndex_ = -1;
};

}  // namespace ry
