#pragma once
// The sonic gun's wave: a trigger body that travels straight from the gun and,
// each time a body part enters it, pushes that part away from the wave and
// hurts it. Nothing stops it; it fades back into its pool after lifeTime.
//
// Template fields: "lifeTime" (seconds), "baseSpeed" (units per second).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ry {
class Collider;
class FieldReader;
class GameObject;
class RigidBody;
}  // namespace ry

namespace game {

class SonicBulletController final : public ry::Component {
public:
    // Launched from the gun: along its right axis (reversed when it is mirrored),
    // at baseSpeed times its height. excludeLayer is not used: a wave hits everyone.
    void StartMove(ry::GameObject& trGun, int excludeLayer, float damage, float forceImpact, bool isOffCollider);

    static void ReadFields(ry::FieldReader& f, SonicBulletController& c);

    float lifeTime = 1;
    float baseSpeed = 10;

protected:
    void Awake() override;
    void OnDisable() override { tweenDelayKill.Kill(); }
    void OnTriggerEnter(ry::Collider& other) override;

private:
    ry::Ref<ry::RigidBody> mrigidbody2D;
    ry::TweenHandle tweenDelayKill;
    float forceImpactTarget = 0;
    float damageTarget = 0;
};

}  // namespace game
