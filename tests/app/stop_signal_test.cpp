// The built game, run as a child process the way a shell or a service manager
// runs it: SIGTERM and SIGINT stop it in the middle of an hour-long scenario
// wait, through the ordinary quit (preferences saved), with 128 + the signal as
// its exit status.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/child_process.hpp"
#include "tests/support/scratch_path.hpp"

namespace {

using ry::test::Child;

TEST(StopSignalTest, AStopSignalEndsALongScenarioWaitCleanly) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}}) {
        const std::filesystem::path folder = scratch_path::Prepared(std::string(c.name) + "/run.json").parent_path();
        const std::filesystem::path dataDir = folder / "data";
        std::ofstream(folder / "run.json") << R"([{"wait": 4}, {"pressUI": "CanvasHome/UIHome/bt_play"},
            {"wait": 3600}, {"wait": 3600}, {"wait": 3600}])";
        Child child({RAGYARD_APP_BINARY, "--headless", "--offline", "--data-dir", dataDir.string(), "--scenario",
                     (folder / "run.json").string()});
        ASSERT_TRUE(child.started()) << RAGYARD_APP_BINARY;
        // The gameplay screen's first events come just before the long waits.
        ASSERT_TRUE(child.WaitFor("\"type\":\"analytics\"")) << child.output();
        child.Signal(c.signal);
        const int status = child.Finish();
        ASSERT_TRUE(WIFEXITED(status)) << c.name << " did not end the run by itself:\n" << child.output();
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << child.output();
        EXPECT_NE(child.output().find(std::string("stopped by ") + c.name), std::string::npos) << child.output();

        std::ifstream prefs(dataDir / "prefs.json");
        ASSERT_TRUE(prefs) << "the preferences were saved";
        const nlohmann::json saved = nlohmann::json::parse(prefs, nullptr, false);
        ASSERT_TRUE(saved.is_object()) << "a whole preference file";
        EXPECT_GE(saved["floats"].value("totalTimePlay", 0.0), 4.0) << "the play time was counted at the quit";
    }
}

}  // namespace
