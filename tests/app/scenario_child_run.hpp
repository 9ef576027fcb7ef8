#pragma once
// The built game run headless and offline as a child process on a scenario
// written to a scratch file, with a data folder of its own: what it printed,
// how it ended, and the snapshot lines among its output.
//
//   const ScenarioChildRun run = RunScenarioInChild("walk.json", R"({"steps": [...]})");
//   ASSERT_TRUE(run.Succeeded());

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/child_process.hpp"
#include "tests/app/snapshot_lines.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry::test {

struct ScenarioChildRun {
    bool started = false;
    int status = -1;  // the child's wait status
    std::string output;

    // Started, and exited by itself with status 0; otherwise says which and shows the output.
    ::testing::AssertionResult Succeeded() const {
        if (!started) return ::testing::AssertionFailure() << "the game did not start";
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return ::testing::AssertionFailure() << "the game ended with wait status " << status << ":\n" << output;
        return ::testing::AssertionSuccess();
    }
    std::vector<nlohmann::json> Snapshots() const { return SnapshotLines(output); }
};

// Writes `scenario` to a scratch file named `fileName` and plays it to the end.
inline ScenarioChildRun RunScenarioInChild(const std::string& fileName, const std::string& scenario) {
    const std::filesystem::path file = scratch_path::Prepared(fileName);
    std::ofstream(file) << scenario;
    Child child({RAGYARD_APP_BINARY, "--headless", "--offline", "--data-dir", (file.parent_path() / "data").string(),
                 "--scenario", file.string()});
    ScenarioChildRun run;
    run.started = child.started();
    if (!run.started) return run;
    run.status = child.Finish();
    run.output = child.output();
    return run;
}

// The `nth` item (from 0) of a snapshot's items with this objectID, or null.
inline const nlohmann::json* FindItem(const nlohmann::json& items, const std::string& id, int nth = 0) {
    for (const nlohmann::json& item : items)
        if (item["objectID"] == id && nth-- == 0) return &item;
    return nullptr;
}

}  // namespace ry::test
