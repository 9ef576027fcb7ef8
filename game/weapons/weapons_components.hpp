#pragma once
// Template names of the weapons and their projectiles:
//   guns: "PistolGunController", "Ak47Controller", "Ar15Controller",
//         "PKMController", "MinigunController", "SniperController",
//         "PlasmaGunController", "RocketLauncherController", "ShotgunController",
//         "BowController", "CrossbowController": objectID (required)
//   "BaseBulletController": objectID, speedMove, distanceRaycast (all required)

namespace ry {
class ComponentRegistry;
}

namespace game {

void RegisterWeaponComponents(ry::ComponentRegistry& registry);

}  // namespace game
