/*
 * Ties the component names used in templates to the classes that implement them. Each registration
 * pairs a name with a type and that type's ReadFields, which fills a component from its template
 * fields. There is no other state or logic here, so a new explosive component needs its header and
 * one more line in the function.
 */
#include "game/explosives/explosive_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/explosives/bomb_controller.hpp"
#include "game/explosives/casing_part.hpp"
#include "game/explosives/cluster_bomb_controller.hpp"
#include "game/explosives/drone_bomb_controller.hpp"
#include "game/explosives/explosion_effect.hpp"
#include "game/explosives/firework_controller.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/explosives/land_mine_controller.hpp"
#include "game/explosives/mini_cluster_bomb.hpp"
#include "game/explosives/paper_cannon.hpp"
#include "game/explosives/petrol_bomb_controller.hpp"
#include "game/explosives/robot_bomb_controller.hpp"
#include "game/explosives/smoke_grenade_controller.hpp"
#include "game/explosives/time_bomb_controller.hpp"
#include "game/explosives/tomahawk_controller.hpp"
#include "game/explosives/upright_keeper.hpp"

namespace game {

// The names are plain strings that the compiler cannot check against the templates, so renaming a
// class leaves the string to be kept or changed together with the data.
void RegisterExplosiveComponents(ry::ComponentRegistry& registry) {
    registry.RegisterReading<GrenadeController>("GrenadeController", GrenadeController::ReadFields);
    registry.RegisterReading<TimeBombController>("TimeBombController", TimeBombController::ReadFields);
    registry.RegisterReading<LandMineController>("LandMineController", LandMineController::ReadFields);
    registry.RegisterReading<BombController>("BombController", BombController::ReadFields);
    registry.RegisterReading<TomahawkController>("TomahawkController", TomahawkController::ReadFields);
    registry.RegisterReading<FireworkController>("FireworkController", FireworkController::ReadFields);
    // Not an explosive itself but the pooled effect, registered here because it too reads its
    // lifetime from a template.
    registry.RegisterReading<ExplosionEffect>("ExplosionEffect", ExplosionEffect::ReadFields);
    registry.RegisterReading<ClusterBombController>("ClusterBombController", ClusterBombController::ReadFields);
    registry.RegisterReading<CasingPart>("CasingPart", CasingPart::ReadFields);
    registry.RegisterReading<MiniClusterBomb>("MiniClusterBomb", MiniClusterBomb::ReadFields);
    registry.RegisterReading<UprightKeeper>("UprightKeeper", UprightKeeper::ReadFields);
    registry.RegisterReading<DroneBombController>("DroneBombController", DroneBombController::ReadFields);
    registry.RegisterReading<RobotBombController>("RobotBombController", RobotBombController::ReadFields);
    registry.RegisterReading<PetrolBombController>("PetrolBombController", PetrolBombController::ReadFields);
    registry.RegisterReading<SmokeGrenadeController>("SmokeGrenadeController", SmokeGrenadeController::ReadFields);
    // The name has a single n in "Canon", unlike the file's name, and templates have to spell it
    // the same way.
    registry.RegisterReading<PaperCanonController>("PaperCanonController", PaperCanonController::ReadFields);
}

}  // namespace game
