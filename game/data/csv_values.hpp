#pragma once
// Converting one non-empty cell of a data table into a field. Each reader
// returns nullopt on success, or the problem in words.
//
// Numbers use "." as the decimal point whatever the machine's locale; an integer
// field also takes a decimal number and rounds it. Booleans are "True" or "False"
// in any letter case. Enumerations take the exact name or the number of a listed
// value. A list field is split at "," and each part converted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/enums/enum_traits.hpp"

namespace game {

using CsvProblem = std::optional<std::string>;

CsvProblem CsvReadValue(std::string_view cell, float& out);
CsvProblem CsvReadValue(std::string_view cell, double& out);
CsvProblem CsvReadValue(std::string_view cell, int32_t& out);
CsvProblem CsvReadValue(std::string_view cell, int64_t& out);
CsvProblem CsvReadValue(std::string_view cell, bool& out);
CsvProblem CsvReadValue(std::string_view cell, std::string& out);

template <GameEnum E>
CsvProblem CsvReadValue(std::string_view cell, E& out) {
    if (auto v = EnumFromNameOrNumber<E>(cell)) {
        out = *v;
        return std::nullopt;
    }
    return "\"" + std::string(cell) + "\" is not a " + std::string(EnumTypeName<E>()) +
           " name (letter case counts) or number";
}

template <class T>
CsvProblem CsvReadValue(std::string_view cell, std::vector<T>& out) {
    out.clear();
    size_t start = 0;
    for (int index = 1;; ++index) {
        const size_t comma = cell.find(',', start);
        const std::string_view part = cell.substr(start, comma == std::string_view::npos ? cell.npos : comma - start);
        T value{};
        if (CsvProblem problem = CsvReadValue(part, value))
            return "list entry " + std::to_string(index) + ": " + *problem;
        out.push_back(std::move(value));
        if (comma == std::string_view::npos) return std::nullopt;
        start = comma + 1;
    }
}

}  // namespace game
