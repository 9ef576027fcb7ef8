#pragma once
// The vehicles that only drive: the motorbike, the pickup truck and the jeep
// (which is built as a pickup truck with its own template). Their bodies,
// wheels and engine force live in their templates and item rows.

#include "game/mechanics/base_vehicle_controller.hpp"

namespace game {

class MotobikeController final : public BaseVehicleController {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
};

class PickupTruck final : public BaseVehicleController {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
};

}  // namespace game
