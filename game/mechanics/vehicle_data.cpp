/*
 * Turns one data cell into a usable number, or logs why it cannot and returns the caller's
 * fallback.
 */
#include "game/mechanics/vehicle_data.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/data/csv_values.hpp"

namespace game {

float ReadVehiclePara(const std::string& cell, const char* column, float fallback, ParaRange range,
                      const ry::GameObject& vehicle, ObjectID id) {
    float value = fallback;
    CsvProblem problem = cell.empty() ? CsvProblem("the cell is empty") : CsvReadValue(cell, value);
    // Infinity and NaN fail whatever the range allows. With {0, 60, true}, 60 passes and 0 is
    // refused; with aboveMin false, 0 would pass.
    const bool inRange = std::isfinite(value) && value <= range.max &&
                         (range.aboveMin ? value > range.min : value >= range.min);
    if (!problem && !inRange) problem = "\"" + cell + "\" is out of range";
    if (!problem) return value;
    ry::LogError("dataItems, row " + EnumToString(id) + ", column " + column + ": " + *problem + "; vehicle \"" +
                 vehicle.name() + "\" uses " + std::to_string(fallback));
    return fallback;
}

}  // namespace game
