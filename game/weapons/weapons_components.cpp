/*
 * Gives the registry a factory for each listed name, which adds the component to a game object,
 * fills it from the template and returns it. Two helpers build these factories and differ in whose
 * field reader they call: the item helper uses the common base's, the projectile helper the type's
 * own. The template argument fixes the type, so the lambdas need no captures.
 */
#include "game/weapons/weapons_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/weapons/base_bullet_controller.hpp"
#include "game/weapons/gun_bow.hpp"
#include "game/weapons/gun_crossbow.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "game/weapons/shotgun_gun_controller.hpp"
#include "game/weapons/two_hand_gun_controller.hpp"

namespace game {

namespace {

// An item controller whose only template field is its objectID.
template <class Item>
void RegisterItem(ry::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<Item>();
        // Naming the base reader explicitly bypasses any ReadFields that Item itself declares or
        // inherits from a nearer class. An item that gains template fields of its own therefore
        // needs a different registration.
        BaseObjectController::ReadFields(f, *c);
        return c;
    });
}

// A projectile controller that reads its own fields.
template <class Projectile>
void RegisterProjectile(ry::ComponentRegistry& registry, const char* name) {
    registry.Register(name, [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
        auto* c = go.AddComponent<Projectile>();
        // The reader writes into the component, so the component has to be added first.
        Projectile::ReadFields(f, *c);
        return c;
    });
}

}  // namespace

void RegisterWeaponComponents(ry::ComponentRegistry& registry) {
    RegisterItem<PistolGunController>(registry, "PistolGunController");
    RegisterItem<Ak47Controller>(registry, "Ak47Controller");
    RegisterItem<Ar15Controller>(registry, "Ar15Controller");
    RegisterItem<PKMController>(registry, "PKMController");
    RegisterItem<MinigunController>(registry, "MinigunController");
    RegisterItem<SniperController>(registry, "SniperController");
    RegisterItem<PlasmaGunController>(registry, "PlasmaGunController");
    RegisterItem<RocketLauncherController>(registry, "RocketLauncherController");
    RegisterItem<ShotgunController>(registry, "ShotgunController");
    RegisterItem<BowController>(registry, "BowController");
    RegisterItem<CrossbowController>(registry, "CrossbowController");
    // The bullet needs speedMove and distanceRaycast besides objectID, so it goes through the
    // projectile helper.
    RegisterProjectile<BaseBulletController>(registry, "BaseBulletController");
}

}  // namespace game
