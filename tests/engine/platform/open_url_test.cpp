/*
 * Checks which addresses may be opened, how an accepted one is handed to the launcher, and what a
 * launched program inherits. CheckOpenableUrl gives no value for an acceptable address and a
 * reason for a refused one, and OpenUrl passes on only what it accepts. The launcher, the log sink
 * and the network switch are settings outside any object, so each test that changes one puts it
 * back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/platform/network.hpp"
#include "engine/platform/open_url.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry {
namespace {

TEST(OpenUrl, OnlyWebAddressesWithAHostAreAccepted) {
    // Scheme letters may be in either case, and a user name, a port and shell characters are
    // allowed, since no shell reads the address.
    const char* accepted[] = {"https://example.com", "http://example.com/path?q=1#top", "HTTPS://Example.com/",
                              "https://user@example.com:8080/x", "https://example.com/$(reboot);`id`'\"|&"};
    // Refused are other schemes, a missing host (also after a user name, as in the last entry),
    // and blanks or control characters anywhere.
    const char* refused[] = {"",
                             "example.com",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://example.com",
                             "-https://example.com",
                             "https://",
                             "https:///path",
                             "http:/example.com",
                             "https://exa mple.com",
                             "https://example.com/\nsecond",
                             "https://example.com/\x7f",
                             "https://user@/x"};
    for (const char* url : accepted) EXPECT_EQ(CheckOpenableUrl(url), std::nullopt) << url;
    for (const char* url : refused) EXPECT_NE(CheckOpenableUrl(url), std::nullopt) << url;
}

TEST(OpenUrl, TheAddressReachesTheLauncherAsOneUntouchedArgument) {
    std::vector<std::vector<std::string>> launched;
    SetUrlLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    SetLogSink([](LogLevel, std::string_view) {});
    const std::string tricky = "https://example.com/a;b$(c)'d\"e&f|g";
    EXPECT_TRUE(OpenUrl(tricky));
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(OpenUrl("https://example.com/ --new-window"));
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // launcher refers to a local list.
    SetUrlLauncher(nullptr);
    SetLogSink(nullptr);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));
}

// A library may hold a file open without close-on-exec; the launched program
// must still inherit nothing of ours.
TEST(OpenUrl, TheLaunchedProgramInheritsNoDescriptors) {
    const int held = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    // Numbers 0 to 2 are the standard streams, which say nothing about a leaked descriptor.
    ASSERT_GE(held, 3);
    const std::filesystem::path answer = scratch_path::Prepared("answer");
    const std::string fd = std::to_string(held);
    // The shell looks for the number among its own open descriptors. It writes the answer under
    // another name and then renames it, so once the file exists its text is complete.
    const std::string script = "if [ -e /proc/$$/fd/" + fd + " ]; then r=inherited; else r=closed; fi; echo $r > '" +
                               answer.string() + ".part' && mv '" + answer.string() + ".part' '" +
                               answer.string() + "'";
    ASSERT_TRUE(LaunchDetached({"/bin/sh", "-c", script}));
    // The program is detached, so its answer is awaited (bounded) rather than its exit.
    for (int i = 0; i < 1000 && !std::filesystem::exists(answer); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(held);
    std::ifstream in(answer);
    std::string result;
    in >> result;
    EXPECT_EQ(result, "closed") << "descriptor " << fd << " reached the launched program";
    // Although the program is detached, a failure to start it still reaches the caller.
    EXPECT_FALSE(LaunchDetached({"/no/such/program"}));
}

TEST(Network, ReachableUnlessSwitchedOff) {
    EXPECT_TRUE(IsNetworkReachable());
    SetNetworkReachable(false);
    EXPECT_EQ(InternetReachability(), NetworkReachability::NotReachable);
    SetNetworkReachable(true);
    EXPECT_EQ(InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace ry
