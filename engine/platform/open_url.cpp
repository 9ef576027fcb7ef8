#include "engine/platform/open_url.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"

namespace ry {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Highest descriptor number to sweep when the kernel cannot mark them all at once.
int DescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 16;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 16));
}

// In the child, just before exec: every descriptor above standard error closes
// on exec. Ours are opened close-on-exec already, but libraries keep files open
// without the flag (a font for as long as it is in use), and the browser must
// inherit none of them. Only async-signal-safe calls here.
void CloseEverythingAboveStderrOnExec(int limit) {
    if (::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0) return;
    for (int fd = 3; fd < limit; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);  // kernels before 5.11
}

CommandLauncher& Launcher() {
    static CommandLauncher launcher;
    return launcher;
}

}  // namespace

// Forks twice so the browser is not our child (no zombie to reap later), and
// execs the program directly: no shell ever sees the address. A close-on-exec
// pipe tells us whether the exec itself worked.
bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Everything the child needs is built before fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int descriptorLimit = DescriptorLimit();

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            CloseEverythingAboveStderrOnExec(descriptorLimit);
            ::execvp(args[0], args.data());
            int err = errno;
            [[maybe_unused]] ssize_t n = ::write(report[1], &err, sizeof err);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

std::optional<std::string> CheckOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return "only http:// and https:// addresses are opened";
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "the address contains a space or a control character";
    const size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    if (size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (host.empty() || host.front() == ':') return "the address has no host";
    return std::nullopt;
}

std::vector<std::string> OpenUrlCommand(std::string_view url) { return {"xdg-open", std::string(url)}; }

void SetUrlLauncher(CommandLauncher launcher) { Launcher() = std::move(launcher); }

bool OpenUrl(std::string_view url) {
    if (std::optional<std::string> problem = CheckOpenableUrl(url)) {
        LogWarning("not opening \"" + std::string(url) + "\": " + *problem);
        return false;
    }
    const std::vector<std::string> argv = OpenUrlCommand(url);
    const bool started = Launcher() ? Launcher()(argv) : LaunchDetached(argv);
    if (!started) LogError("could not start xdg-open for \"" + std::string(url) + "\"");
    return started;
}

}  // namespace ry
