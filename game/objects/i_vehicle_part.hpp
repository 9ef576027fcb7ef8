#pragma once
// A part of a vehicle (a wheel, a door, a turret on it): while it is still
// attached, touching or sweeping over it means the whole vehicle.

namespace ry {
class GameObject;
}

namespace game {

class IVehiclePart {
public:
    virtual ~IVehiclePart() = default;
    // Its joint to the vehicle still holds.
    virtual bool IsConnectedMainVehicle() = 0;
    // The vehicle's own object.
    virtual ry::GameObject* GetParentControll() = 0;
};

}  // namespace game
