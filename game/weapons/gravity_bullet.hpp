#pragma once
// The gravity gun's shot: flies six units along its right axis and, at the
// first thing its ray meets (or nothing), tells the gun that fired it, which
// then grabs that body. It hurts nothing. The gun may be deleted while the
// shot flies; the shot keeps only a weak handle and checks it before telling.
//
// Template fields: "speedMove" (units per second at scale 1), "distanceRaycast".

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/weapons/bullet_flight.hpp"

namespace ry {
class FieldReader;
class RigidBody;
}  // namespace ry

namespace game {

// What a gravity shot reports to: the gravity gun that fired it.
class IGravityBulletOwner {
public:
    virtual ~IGravityBulletOwner() = default;
    // The body the shot met, or null when it met one without a body.
    virtual void TriggerTarget(ry::RigidBody* target) = 0;
};

class BulletGravity final : public ry::Component, public IBullet {
public:
    // How far the shot reaches.
    static constexpr float kReach = 6.0f;

    void StartMove(float damageBullet, float scale, int excludeLayer,
                   const std::vector<ry::GameObject*>& excludeGameobjects) override;
    // `gravityGun` must also be an IGravityBulletOwner; anything else is not told.
    void SetParentControll(ry::Component* gravityGun) { gunOwer = gravityGun; }

    static void ReadFields(ry::FieldReader& f, BulletGravity& c);

    float speedMove = 0;
    float distanceRaycast = 0;
    ry::Ref<ry::Component> gunOwer;

    bool IsFlying() const { return flight_.IsFlying(); }

protected:
    void OnDisable() override { flight_.Stop(); }

private:
    void HitTest();
    void ReturnToPool();

    BulletFlight flight_;
};

}  // namespace game
