#include "engine/platform/stop_signals.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace ry {
namespace {

// In a forked child, so that the signals never reach the test runner: the
// first signal is only noted, a second one ends the process as it would
// without a handler. The child reports by its exit code.
int InChild(int first, int second) {
    const pid_t pid = fork();
    if (pid == 0) {
        InstallStopSignalHandlers();
        std::raise(first);
        if (ReceivedStopSignal() != first) _exit(10);
        if (second) std::raise(second);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(StopSignals, TheFirstSignalIsNotedTheSecondEndsTheProcess) {
    struct Case {
        int first, second;
    };
    for (const Case c : {Case{SIGTERM, 0}, Case{SIGINT, 0}, Case{SIGINT, SIGINT}, Case{SIGINT, SIGTERM}}) {
        const int status = InChild(c.first, c.second);
        if (c.second == 0) {
            ASSERT_TRUE(WIFEXITED(status)) << "signal " << c.first << " ended the process";
            EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << c.first << " was not noted";
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << "a second signal is not ignored";
            EXPECT_EQ(WTERMSIG(status), c.second);
        }
    }
}

}  // namespace
}  // namespace ry
