/*
 * Binds the name of each explosive kind, and of the explosion effect, to its class and to the
 * static reader that fills it from a template.
 */
#include "game/explosives/explosive_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/explosives/bomb_controller.hpp"
#include "game/explosives/explosion_effect.hpp"
#include "game/explosives/firework_controller.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/explosives/land_mine_controller.hpp"
#include "game/explosives/time_bomb_controller.hpp"
#include "game/explosives/tomahawk_controller.hpp"

namespace game {

void RegisterExplosiveComponents(ry::ComponentRegistry& registry) {
    // The string is a key of its own, so renaming the class must not change it while templates use
    // it. The explosives' readers each run BaseObjectController::ReadFields first, then read their
    // own fields.
    registry.RegisterReading<GrenadeController>("GrenadeController", GrenadeController::ReadFields);
    registry.RegisterReading<TimeBombController>("TimeBombController", TimeBombController::ReadFields);
    registry.RegisterReading<LandMineController>("LandMineController", LandMineController::ReadFields);
    registry.RegisterReading<BombController>("BombController", BombController::ReadFields);
    registry.RegisterReading<TomahawkController>("TomahawkController", TomahawkController::ReadFields);
    registry.RegisterReading<FireworkController>("FireworkController", FireworkController::ReadFields);
    registry.RegisterReading<ExplosionEffect>("ExplosionEffect", ExplosionEffect::ReadFields);
}

}  // namespace game
