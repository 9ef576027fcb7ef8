#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/network.hpp"
#include "engine/platform/open_url.hpp"

namespace ry {
namespace {

TEST(OpenUrl, OnlyWebAddressesWithAHostAreAccepted) {
    const char* accepted[] = {"https://example.com", "http://example.com/path?q=1#top", "HTTPS://Example.com/",
                              "https://user@example.com:8080/x", "https://example.com/$(reboot);`id`'\"|&"};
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
    SetUrlLauncher(nullptr);
    SetLogSink(nullptr);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", tricky}));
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
