/*
 * Fills the component registry with the weapon types, so that a template can name a component and
 * have it built and its fields read. Each entry ties a name to a C++ type and to the static
 * ReadFields that loads it. A weapon and its projectile are separate components with separate
 * entries, because each sits in a template of its own.
 */
#include "game/weapons/weapon_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/weapons/aquila_controller.hpp"
#include "game/weapons/arrow_bullet_controller.hpp"
#include "game/weapons/axe_controller.hpp"
#include "game/weapons/base_bullet_controller.hpp"
#include "game/weapons/baseball_bat_controller.hpp"
#include "game/weapons/beowulf_controller.hpp"
#include "game/weapons/ceiling_turret_controller.hpp"
#include "game/weapons/chain_saw_controller.hpp"
#include "game/weapons/explosion_bullet_controller.hpp"
#include "game/weapons/flame_thrower.hpp"
#include "game/weapons/gatling_turret_controller.hpp"
#include "game/weapons/gravity_bullet.hpp"
#include "game/weapons/gravity_gun_controller.hpp"
#include "game/weapons/gun_bow.hpp"
#include "game/weapons/gun_crossbow.hpp"
#include "game/weapons/ice_sword_controller.hpp"
#include "game/weapons/light_saber_controller.hpp"
#include "game/weapons/naval_turret_controller.hpp"
#include "game/weapons/optic_blast_controller.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "game/weapons/shotgun_gun_controller.hpp"
#include "game/weapons/sonic_bullet_controller.hpp"
#include "game/weapons/sonic_gun_controller.hpp"
#include "game/weapons/sword_controller.hpp"
#include "game/weapons/tesla_gun_controller.hpp"
#include "game/weapons/thor_hammer_controller.hpp"
#include "game/weapons/trident_controller.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"
#include "game/weapons/yondu_arrow_controller.hpp"

namespace game {

// The quoted name is what templates are matched by, and the compiler does not check it against the
// type beside it. Renaming a class therefore does not rename it in the templates, and a new weapon
// class needs its own entry here.
void RegisterWeaponComponents(ry::ComponentRegistry& registry) {
    // The sword adds no fields of its own; its reader passes straight on to SkeweringBlade's.
    registry.RegisterReading<SwordController>("SwordController", SwordController::ReadFields);
    registry.RegisterReading<IceSwordController>("IceSwordController", IceSwordController::ReadFields);
    // It reads the same fields as the ice sword, but needs its own entry because the type adds the
    // second hand's grip.
    registry.RegisterReading<TridentController>("TridentController", TridentController::ReadFields);
    registry.RegisterReading<LightSaberController>("LightSaberController", LightSaberController::ReadFields);
    registry.RegisterReading<AxeController>("AxeController", AxeController::ReadFields);
    registry.RegisterReading<BaseballBatController>("BaseballBatController", BaseballBatController::ReadFields);
    // Guided, thrown and worn weapons.
    registry.RegisterReading<YonduArrowController>("YonduArrowController", YonduArrowController::ReadFields);
    // On top of the melee fields this reads the delay between blasts and the blast sound. The
    // blast's radius and force are not template fields; they come from the data row in Awake.
    registry.RegisterReading<ThorHammerController>("ThorHammerController", ThorHammerController::ReadFields);
    registry.RegisterReading<AquilaController>("AquilaController", AquilaController::ReadFields);
    registry.RegisterReading<OpticBlastController>("OpticBlastController", OpticBlastController::ReadFields);
    registry.RegisterReading<BeowulfController>("BeowulfController", BeowulfController::ReadFields);
    // Firearms (their only field is objectID) and their projectiles.
    registry.RegisterReading<PistolGunController>("PistolGunController", PistolGunController::ReadFields);
    // The seven long guns from here to the rocket launcher declare no ReadFields, and neither does
    // TwoHandGunController, so each of these names resolves to an inherited reader. They still
    // need separate entries: the constructor of each type picks its bullet prefab, so the
    // registered type decides what the gun fires. SonicGunController, further down, works the same
    // way.
    registry.RegisterReading<Ak47Controller>("Ak47Controller", Ak47Controller::ReadFields);
    registry.RegisterReading<Ar15Controller>("Ar15Controller", Ar15Controller::ReadFields);
    registry.RegisterReading<PKMController>("PKMController", PKMController::ReadFields);
    registry.RegisterReading<MinigunController>("MinigunController", MinigunController::ReadFields);
    registry.RegisterReading<SniperController>("SniperController", SniperController::ReadFields);
    registry.RegisterReading<PlasmaGunController>("PlasmaGunController", PlasmaGunController::ReadFields);
    registry.RegisterReading<RocketLauncherController>("RocketLauncherController",
                                                       RocketLauncherController::ReadFields);
    registry.RegisterReading<ShotgunController>("ShotgunController", ShotgunController::ReadFields);
    registry.RegisterReading<BowController>("BowController", BowController::ReadFields);
    registry.RegisterReading<CrossbowController>("CrossbowController", CrossbowController::ReadFields);
    registry.RegisterReading<BaseBulletController>("BaseBulletController", BaseBulletController::ReadFields);
    // The rocket itself, not the launcher: RocketLauncherController above is the gun that fires
    // it.
    registry.RegisterReading<BulletRocketLauncher>("BulletRocketLauncher", BulletRocketLauncher::ReadFields);
    registry.RegisterReading<BulletNaval>("BulletNaval", BulletNaval::ReadFields);
    registry.RegisterReading<ArrowController>("ArrowController", ArrowController::ReadFields);
    registry.RegisterReading<BulletGravity>("BulletGravity", BulletGravity::ReadFields);
    // Only the wave's lifetime and speed belong to the template. Its damage and push are handed
    // over by the gun through StartMove at each launch.
    registry.RegisterReading<SonicBulletController>("SonicBulletController", SonicBulletController::ReadFields);
    // Turrets (their only field is objectID).
    registry.RegisterReading<CeilingTurretController>("CeilingTurretController", CeilingTurretController::ReadFields);
    registry.RegisterReading<GatlingTurretController>("GatlingTurretController", GatlingTurretController::ReadFields);
    registry.RegisterReading<NavalTurretController>("NavalTurretController", NavalTurretController::ReadFields);
    // The special weapons.
    registry.RegisterReading<SonicGunController>("SonicGunController", SonicGunController::ReadFields);
    // Unlike the guns that read only objectID, this one also requires lenghtLightning and
    // defSizeYParticle, both above 0, since the bolt's drawing is scaled by them.
    registry.RegisterReading<TeslaGunController>("TeslaGunController", TeslaGunController::ReadFields);
    registry.RegisterReading<GravityGunController>("GravityGunController", GravityGunController::ReadFields);
    registry.RegisterReading<FlameThrower>("FlameThrower", FlameThrower::ReadFields);
    registry.RegisterReading<ChainSawController>("ChainSawController", ChainSawController::ReadFields);
}

}  // namespace game
