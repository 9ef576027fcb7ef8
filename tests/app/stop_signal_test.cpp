// The built game, run as a child process the way a shell or a service manager
// runs it: SIGTERM and SIGINT stop it in the middle of an hour-long scenario
// wait, through the ordinary quit (preferences saved), with 128 + the signal as
// its exit status.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/scratch_path.hpp"

extern char** environ;

namespace {

// Guards against a child that never answers; no test measures it.
constexpr int kPatienceMilliseconds = 120'000;

class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    bool started() const { return pid_ > 0; }
    const std::string& output() const { return output_; }

    // Reads what the child prints until `text` shows (true) or it stops printing.
    bool WaitFor(const std::string& text) {
        while (output_.find(text) == std::string::npos)
            if (!ReadSome()) return false;
        return true;
    }
    void Signal(int signal) { kill(pid_, signal); }
    // Reads to the end and reaps the child: its wait status, or -1 when it had to be killed.
    int Finish() {
        while (ReadSome()) {
        }
        int status = -1;
        if (!ended_) kill(pid_, SIGKILL);  // still printing or silent: it would not stop
        waitpid(pid_, ended_ ? &status : nullptr, 0);
        pid_ = -1;
        return status;
    }

private:
    bool ReadSome() {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, kPatienceMilliseconds) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            ended_ = true;  // the child closed its output: it has exited
            return false;
        }
        output_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    std::string output_;
};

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
