#pragma once
// The long guns: a pistol held with both hands that fires its own bullet. The
// rifles, machine guns, the sniper, the plasma gun and the rocket launcher are
// this gun with another bullet template (their feel is in the data row and the
// bullet's template); each keeps its own type name for the code that asks.

#include "game/objects/i_two_hand_hold_weapon.hpp"
#include "game/weapons/pistol_gun_controller.hpp"

namespace game {

class TwoHandGunController : public PistolGunController, public ITwoHandHoldWeapon {
public:
    explicit TwoHandGunController(PrefabName bullet) : PistolGunController(bullet) {}
    ry::Vec2 GetOffsetPoint2Connected() override;
};

class Ak47Controller final : public TwoHandGunController {
public:
    Ak47Controller() : TwoHandGunController(PrefabName::BulletAk47) {}
};
class Ar15Controller final : public TwoHandGunController {
public:
    Ar15Controller() : TwoHandGunController(PrefabName::BulletAr15) {}
};
class PKMController final : public TwoHandGunController {
public:
    PKMController() : TwoHandGunController(PrefabName::BulletPKM) {}
};
class MinigunController final : public TwoHandGunController {
public:
    MinigunController() : TwoHandGunController(PrefabName::BulletMinigun) {}
};
class SniperController final : public TwoHandGunController {
public:
    SniperController() : TwoHandGunController(PrefabName::BulletSniper) {}
};
class PlasmaGunController final : public TwoHandGunController {
public:
    PlasmaGunController() : TwoHandGunController(PrefabName::BulletPlasma) {}
};
// Its rocket explodes where it strikes (BulletRocketLauncher).
class RocketLauncherController final : public TwoHandGunController {
public:
    RocketLauncherController() : TwoHandGunController(PrefabName::Rocket) {}
};

}  // namespace game
