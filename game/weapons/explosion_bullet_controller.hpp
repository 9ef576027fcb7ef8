#pragma once
// Projectiles that explode where they strike: the struck thing takes the
// weapon's damage, then a splash centred on the projectile hurts everything
// selectable within radiusEffect x scale with the projectile's own damage
// (full at the centre, nothing at the edge) and throws it outwards and up, and
// a pooled explosion effect of the projectile's size plays where it hit.
//
// Template fields: those of the plain bullet, plus "radiusEffect",
// "maxForceExplosion" and "upwardForce" (all at scale 1).

#include <vector>

#include "game/core/enums/prefab_name.hpp"
#include "game/core/enums/sound_id.hpp"
#include "game/weapons/base_bullet_controller.hpp"

namespace ry {
class Collider;
class Template;
}  // namespace ry

namespace game {

class BaseBulletExplosionController : public BaseBulletController {
public:

    static void ReadFields(ry::FieldReader& f, BaseBulletExplosionController& c);

    float radiusEffect = 0;
    float maxForceExplosion = 0;
    float upwardForce = 0;
    SoundID soundExplosionID = SoundID::TomahawkExplosion;
    const ry::Template* explosionPrefab = nullptr;

    // The splash alone, centred on the projectile (tests, and turrets' shells).
    void Splash();

protected:
    BaseBulletExplosionController(SoundID sound, PrefabName effect) : soundExplosionID(sound), effect_(effect) {}

    void Awake() override;
    void Strike(const ry::RaycastHit& hit) override;

private:
    PrefabName effect_;
    // Kept between blasts so that a warm rocket allocates nothing.
    std::vector<ry::Collider*> caught_;
};

// The rocket launcher's rocket.
class BulletRocketLauncher final : public BaseBulletExplosionController {
public:
    BulletRocketLauncher() : BaseBulletExplosionController(SoundID::TomahawkExplosion, PrefabName::RocketExplosion) {}
};

// The naval turret's shell.
class BulletNaval final : public BaseBulletExplosionController {
public:
    BulletNaval() : BaseBulletExplosionController(SoundID::BulletNavalExplosion, PrefabName::TimeBombExplosion) {}
};

}  // namespace game
