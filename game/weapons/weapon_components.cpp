#include "game/weapons/weapon_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/weapons/arrow_bullet_controller.hpp"
#include "game/weapons/axe_controller.hpp"
#include "game/weapons/base_bullet_controller.hpp"
#include "game/weapons/baseball_bat_controller.hpp"
#include "game/weapons/explosion_bullet_controller.hpp"
#include "game/weapons/gravity_bullet.hpp"
#include "game/weapons/gun_bow.hpp"
#include "game/weapons/gun_crossbow.hpp"
#include "game/weapons/ice_sword_controller.hpp"
#include "game/weapons/light_saber_controller.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "game/weapons/shotgun_gun_controller.hpp"
#include "game/weapons/sonic_bullet_controller.hpp"
#include "game/weapons/sword_controller.hpp"
#include "game/weapons/trident_controller.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"

namespace game {

namespace {

template <class T>
void Add(ry::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<T>();
        T::ReadFields(f, *c);
        return c;
    });
}

}  // namespace

void RegisterWeaponComponents(ry::ComponentRegistry& registry) {
    Add<SwordController>(registry, "SwordController");
    Add<IceSwordController>(registry, "IceSwordController");
    Add<TridentController>(registry, "TridentController");
    Add<LightSaberController>(registry, "LightSaberController");
    Add<AxeController>(registry, "AxeController");
    Add<BaseballBatController>(registry, "BaseballBatController");
    // Firearms (their only field is objectID) and their projectiles.
    Add<PistolGunController>(registry, "PistolGunController");
    Add<Ak47Controller>(registry, "Ak47Controller");
    Add<Ar15Controller>(registry, "Ar15Controller");
    Add<PKMController>(registry, "PKMController");
    Add<MinigunController>(registry, "MinigunController");
    Add<SniperController>(registry, "SniperController");
    Add<PlasmaGunController>(registry, "PlasmaGunController");
    Add<RocketLauncherController>(registry, "RocketLauncherController");
    Add<ShotgunController>(registry, "ShotgunController");
    Add<BowController>(registry, "BowController");
    Add<CrossbowController>(registry, "CrossbowController");
    Add<BaseBulletController>(registry, "BaseBulletController");
    Add<BulletRocketLauncher>(registry, "BulletRocketLauncher");
    Add<BulletNaval>(registry, "BulletNaval");
    Add<ArrowController>(registry, "ArrowController");
    Add<BulletGravity>(registry, "BulletGravity");
    Add<SonicBulletController>(registry, "SonicBulletController");
}

}  // namespace game
