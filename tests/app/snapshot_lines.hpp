#pragma once
// The snapshot lines a scenario run printed, in order: the JSON objects of
// type "snapshot" among everything else the game wrote to its output.

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ry::test {

inline std::vector<nlohmann::json> SnapshotLines(const std::string& output) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("type", "") == "snapshot") found.push_back(std::move(j));
    }
    return found;
}

}  // namespace ry::test
