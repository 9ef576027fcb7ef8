#pragma once
// Reading a vehicle's numbers from its item row. A cell that is empty, not a
// number or out of range is reported with the row and column, and the
// vehicle goes on with the fallback the caller gives.
//
//   forceActive = ReadVehiclePara(row->para1, "para1", 0, {0, kInf}, gameObject(), objectID);

#include <string>

#include "game/core/enums/object_id.hpp"

namespace ry {
class GameObject;
}

namespace game {

struct ParaRange {
    float min;      // smallest usable value
    float max;      // largest usable value
    bool aboveMin;  // the smallest value itself is refused (a time that must pass)
};

float ReadVehiclePara(const std::string& cell, const char* column, float fallback, ParaRange range,
                      const ry::GameObject& vehicle, ObjectID id);

}  // namespace game
