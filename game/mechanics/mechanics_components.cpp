#include "game/mechanics/mechanics_components.hpp"

#include "engine/resources/component_registry.hpp"
#include "game/mechanics/base_rope_controller.hpp"
#include "game/mechanics/elastic_controller.hpp"
#include "game/mechanics/plain_vehicles.hpp"
#include "game/mechanics/spring_spiral.hpp"
#include "game/mechanics/tank_t90_controller.hpp"
#include "game/mechanics/tool_fixed_distance_controller.hpp"
#include "game/mechanics/trebuchet_controller.hpp"
#include "game/mechanics/vehicle_part.hpp"

namespace game {

void RegisterMechanicsComponents(ry::ComponentRegistry& registry) {
    registry.RegisterReading<BaseRopeController>("BaseRopeController", BaseRopeController::ReadFields);
    registry.RegisterReading<ElasticController>("ElasticController", BaseRopeController::ReadFields);
    registry.RegisterReading<ToolFixedDistanceController>("ToolFixedDistanceController", ToolConnection::ReadFields);
    registry.RegisterReading<SpringSpiral>("SpringSpiral", ToolConnection::ReadFields);
    registry.RegisterReading<MotobikeController>("MotobikeController", BaseVehicleController::ReadFields);
    registry.RegisterReading<PickupTruck>("PickupTruck", BaseVehicleController::ReadFields);
    registry.RegisterReading<TankT90Controller>("TankT90Controller", TankT90Controller::ReadFields);
    registry.RegisterReading<TrebuchetController>("TrebuchetController", TrebuchetController::ReadFields);
    registry.RegisterReading<VehiclePart>("VehiclePart", VehiclePart::ReadFields);
}

}  // namespace game
