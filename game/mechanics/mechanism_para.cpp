/*
 * Turns one data cell into a number that is zero or more, or logs why it cannot and returns the
 * fallback.
 */
#include "game/mechanics/mechanism_para.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/data/csv_values.hpp"

namespace game {

float ReadMechanismPara(const std::string& cell, const char* column, float fallback, const ry::GameObject& item,
                        ObjectID id) {
    float value = fallback;
    CsvProblem problem = cell.empty() ? CsvProblem("the cell is empty") : CsvReadValue(cell, value);
    // Zero passes; "-5" does not, and the negated test refuses NaN as well.
    if (!problem && !(value >= 0)) problem = "\"" + cell + "\" is negative";
    if (!problem) return value;
    ry::LogError("dataItems, row " + EnumToString(id) + ", column " + column + ": " + *problem + "; item \"" +
                 item.name() + "\" uses " + std::to_string(fallback));
    return fallback;
}

}  // namespace game
