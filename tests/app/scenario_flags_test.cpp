// The built game with a scenario, as a user runs it: a scenario that cannot be
// played is refused before the game starts (exit 2, with the file, the step and
// the key named), and pictures go to the folder that --output-dir names.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/child_process.hpp"
#include "tests/support/scratch_path.hpp"

namespace {

using ry::test::Child;

// A child that was killed, including the -1 that Finish returns for it, gives -1 here, which
// matches neither of the exit codes expected below.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Runs the game once per case and checks both the exit code and the message, since a refusal for
// the wrong reason would also exit with 2.
TEST(ScenarioFlagsTest, AScenarioThatCannotBePlayedIsRefusedWithExitTwo) {
    struct Case {
        const char* steps;
        const char* expected;  // after "<file>: "
    };
    // Steps are counted from 1 in the messages. The first case opens with a valid wait, so its bad
    // one is step 2; 1e300 is a valid JSON number, so it must be refused by range.
    const Case cases[] = {
        {R"([{"wait": 1}, {"wait": 1e300}])", "step 2: \"wait\" takes a number of seconds from 0 to 3600"},
        {R"([{"wheel": {"screen": [5, 5]}, "notches": -2.7e10}])", "step 1: \"notches\" must be from -100 to 100"},
        {R"([{"press": {"world": [0, 0]}}, {"move": {"world": [1, 0]}, "second": 2}])",
         "step 2: unknown key \"second\" in a \"move\" step"},
        {R"([{"screenshot": "/tmp/elsewhere.png"}])", "step 1: \"screenshot\" must be relative"},
        // The game's own steps are checked as strictly.
        {R"([{"wait": 1}, {"operation": "dance", "at": {"world": [0, 0]}}])", "step 2: unknown operation \"dance\""},
        {R"([{"operation": "damage", "at": {"world": [0, 0]}}])", "step 1: \"damage\" needs \"value\""},
        {R"([{"operation": "walk", "at": {"world": [0, 0]}, "value": 3}])", "step 1: \"walk\" takes no \"value\""},
        {R"([{"operation": "walk", "at": {"screen": [0, 0]}}])", "step 1: \"operation\" needs \"at\""},
        {R"([{"operation": "walk", "at": {"world": [0, 0]}, "speed": 3}])",
         "step 1: unknown key \"speed\" in a \"operation\" step"},
        {R"([{"snapshot": {"all": true}}])", "step 1: \"snapshot\" takes {}"},
    };
    const std::filesystem::path file = scratch_path::Prepared("bad.json");
    for (const Case& c : cases) {
        // Opening the stream truncates the previous case's text, and the temporary closes at the
        // end of this statement, so the child finds a complete file.
        std::ofstream(file) << c.steps;
        Child child({RAGYARD_APP_BINARY, "--headless", "--offline", "--data-dir",
                     (file.parent_path() / "data").string(), "--scenario", file.string()});
        ASSERT_TRUE(child.started());
        // Finish reads until the pipe ends, so the output checked below is complete.
        const int status = child.Finish();
        EXPECT_EQ(ExitCode(status), 2) << c.steps << "\n" << child.output();
        // The file path is part of the expected text, so a message that names the step but not the
        // file fails.
        EXPECT_NE(child.output().find(file.string() + ": " + c.expected), std::string::npos)
            << c.steps << "\n" << child.output();
    }
}

TEST(ScenarioFlagsTest, PicturesGoToTheOutputFolder) {
    // The scenario and the pictures get separate folders, so the last check can tell which one the
    // game resolved the screenshot path against.
    const std::filesystem::path file = scratch_path::Prepared("scenarios/shots.json");
    const std::filesystem::path out = scratch_path::For("pictures");
    std::ofstream(file) << R"([{"wait": 0.1}, {"screenshot": "first/frame.png"}])";
    Child child({RAGYARD_APP_BINARY, "--headless", "--offline", "--data-dir", (file.parent_path() / "data").string(),
                 "--scenario", file.string(), "--output-dir", out.string()});
    ASSERT_TRUE(child.started());
    EXPECT_EQ(ExitCode(child.Finish()), 0) << child.output();
    // The test does not create the "first" folder itself; the game has to make it under the output
    // folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(out / "first/frame.png")) << child.output();
    EXPECT_FALSE(std::filesystem::exists(file.parent_path() / "first")) << "not beside the scenario";
}

}  // namespace
