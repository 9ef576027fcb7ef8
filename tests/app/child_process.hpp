#pragma once
// The built game run as a child process, the way a shell runs it: its standard
// output and error are read through one pipe.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace ry::test {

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

}  // namespace ry::test
