/*
 * Reads one data cell as a finite number of 0 or more, and otherwise logs the reason and returns
 * the fallback.
 */
#include "game/weapons/weapon_para.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/data/csv_values.hpp"

namespace game {

float ReadWeaponPara(const std::string& cell, const char* column, float fallback, const ry::GameObject& weapon,
                     ObjectID id) {
    float value = fallback;
    CsvProblem problem = cell.empty() ? CsvProblem("the cell is empty") : CsvReadValue(cell, value);
    // A cell that parses can still be refused: "-2", infinity and NaN are, while "0" is accepted.
    if (!problem && !(std::isfinite(value) && value >= 0)) problem = "\"" + cell + "\" is not a number of 0 or more";
    if (!problem) return value;
    ry::LogError("dataItems, row " + EnumToString(id) + ", column " + column + ": " + *problem + "; \"" +
                 weapon.name() + "\" uses " + std::to_string(fallback));
    // Returns the fallback, not value, which may already hold the refused number.
    return fallback;
}

}  // namespace game
