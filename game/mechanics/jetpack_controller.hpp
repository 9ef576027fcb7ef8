#pragma once
// The jetpack: Active lights its engine, a constant thrust along its own up
// axis (so one lying on its side pushes sideways) with a flame under it
// ("engineEffect"); Deactive puts it out.
//
// Tuning from the data row: para1 (thrust).

#include "engine/core/ref.hpp"
#include "game/objects/base_mechanic_object.hpp"

namespace ry {
class ConstantForce;
}

namespace game {

class JetpackController : public BaseMechanicObject {
public:
    void Active() override;
    void Deactive() override;

    float forceEngine = 0.0f;
    bool IsThrusting() const { return thrusting_; }
    ry::GameObject* EngineEffect() const { return engineEffect.Get(); }

    static void ReadFields(ry::FieldReader& f, JetpackController& c);

protected:
    void Awake() override;

private:
    ry::Ref<ry::GameObject> engineEffect;
    ry::Ref<ry::ConstantForce> constantForce_;
    bool thrusting_ = false;
};

}  // namespace game
