/*
 * Ties the component names written in templates to C++ types, each with the function that reads
 * its template fields. A type without fields of its own is registered with a reader it shares with
 * others, while the rest bring their own.
 */
#include "game/mechanics/mechanics_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/mechanics/base_rope_controller.hpp"
#include "game/mechanics/blast_item_controller.hpp"
#include "game/mechanics/elastic_controller.hpp"
#include "game/mechanics/fire_item_controller.hpp"
#include "game/mechanics/hydraulic_ladder_controller.hpp"
#include "game/mechanics/jetpack_controller.hpp"
#include "game/mechanics/lightning_bolt.hpp"
#include "game/mechanics/lightning_item_controller.hpp"
#include "game/mechanics/plain_vehicles.hpp"
#include "game/mechanics/pull_item_controller.hpp"
#include "game/mechanics/spring_spiral.hpp"
#include "game/mechanics/spring_table_controller.hpp"
#include "game/mechanics/tank_t90_controller.hpp"
#include "game/mechanics/tool_fixed_distance_controller.hpp"
#include "game/mechanics/trap_controller.hpp"
#include "game/mechanics/trebuchet_controller.hpp"
#include "game/mechanics/vehicle_part.hpp"

namespace game {

// The strings are what a template has to spell, letter for letter, so renaming a class here must
// leave its string alone or change the templates too.
void RegisterMechanicsComponents(ry::ComponentRegistry& registry) {
    registry.RegisterReading<BaseRopeController>("BaseRopeController", BaseRopeController::ReadFields);
    // The elastic band only overrides what happens around its tied length and adds no fields, so
    // the rope's reader serves it.
    registry.RegisterReading<ElasticController>("ElasticController", BaseRopeController::ReadFields);
    registry.RegisterReading<ToolFixedDistanceController>("ToolFixedDistanceController", ToolConnection::ReadFields);
    registry.RegisterReading<SpringSpiral>("SpringSpiral", ToolConnection::ReadFields);
    // The powers.
    registry.RegisterReading<BlastItemController>("BlastItemController", BasePowerItemController::ReadFields);
    // Lightning differs from the blast only in its Explosion, so both read the same template
    // fields.
    registry.RegisterReading<LightningItemController>("LightningItemController", BasePowerItemController::ReadFields);
    // The pull's force is not a template field: it comes from the data row through ReadTuning.
    registry.RegisterReading<PullItemController>("PullItemController", BasePowerItemController::ReadFields);
    registry.RegisterReading<FireItemController>("FireItemController", BasePowerItemController::ReadFields);
    // Not a power but the drawing of one, with its own reader for skyHeight, jitter and
    // fadeSeconds.
    registry.RegisterReading<LightningBolt>("LightningBolt", LightningBolt::ReadFields);
    // The mechanisms.
    registry.RegisterReading<HydraulicLadderController>("HydraulicLadderController",
                                                        HydraulicLadderController::ReadFields);
    registry.RegisterReading<JetpackController>("JetpackController", JetpackController::ReadFields);
    registry.RegisterReading<SpringTableController>("SpringTableController", SpringTableController::ReadFields);
    registry.RegisterReading<TrapController>("TrapController", TrapController::ReadFields);
    // The vehicles.
    registry.RegisterReading<MotobikeController>("MotobikeController", BaseVehicleController::ReadFields);
    // Also serves the jeep, which has no type of its own and differs by its template.
    registry.RegisterReading<PickupTruck>("PickupTruck", BaseVehicleController::ReadFields);
    registry.RegisterReading<TankT90Controller>("TankT90Controller", TankT90Controller::ReadFields);
    registry.RegisterReading<TrebuchetController>("TrebuchetController", TrebuchetController::ReadFields);
    registry.RegisterReading<VehiclePart>("VehiclePart", VehiclePart::ReadFields);
}

}  // namespace game
