#pragma once
// The plain bullet: flies straight from where it was spawned along its right
// axis (BulletFlight) and strikes the first thing its ray meets that is not
// excluded: damage scaled by the bullet's size, a wound, a spark and sound by
// material (BulletImpact), a push, then back to the pool. One that meets nothing
// in 1000 units goes back to the pool too.
//
// Template fields: "speedMove" (units per second at scale 1), "distanceRaycast"
// (the look-ahead, units), "objectID" (the data row; only exploding projectiles
// use its damage).

#include <vector>

#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/weapons/bullet_flight.hpp"
#include "game/weapons/bullet_reset_hook.hpp"

namespace ry {
struct RaycastHit;
}

namespace game {

class BaseBulletController : public BaseObjectController, public IBullet {
public:
    // How far a bullet flies before it gives up.
    static constexpr float kFlightDistance = 1000.0f;
    // The push on what it hits: speedMove x this, whatever the bullet's size.
    static constexpr float kPushPerSpeed = 80.0f;
    // The wound a bullet leaves.
    static constexpr int kBleedRadius = 4;
    static constexpr float kBleedHardness = 0.9f;

    void StartMove(float damageBullet, float scale, int excludeLayer,
                   const std::vector<ry::GameObject*>& excludeGameobjects) override;
    // Destroys the projectile's object (the sandbox's reset; not a pool return).
    void DestroyThis();

    bool IsHumanCanHold() override { return false; }

    static void ReadFields(ry::FieldReader& f, BaseBulletController& c);

    float speedMove = 0;
    float distanceRaycast = 0;

    // --- tests ---------------------------------------------------------------------
    bool IsFlying() const { return flight_.IsFlying(); }
    float DamageBullet() const { return damageBullet_; }
    float Scale() const { return scale_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void CreateMainHighlightObject() override {}

    // Launches along the right axis at `speed`.
    void Fly(float speed);
    // What the bullet does to what its ray met; the plain bullet hurts, marks and pushes.
    virtual void Strike(const ry::RaycastHit& hit);
    void ReturnToPool();

    float damageBullet_ = 0;
    float scale_ = 1;

private:
    void HitTest();

    BulletFlight flight_;
    BulletResetHook resetHook_;
};

}  // namespace game
