// The built game with its stand-in ad network: off, nothing is ever shown;
// with --ads demo placeholder ads load and show under the game's pacing, and
// every paid one is written to analytics.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/child_process.hpp"
#include "tests/support/scratch_path.hpp"

namespace {

using ry::test::Child;

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The app-open card at start-up, home, then a map: a tab pressed at once
// (clearing asks for an interstitial: inside the spacing) and again after a
// minute in the map.
constexpr const char* kSteps = R"([
  {"wait": 7},
  {"pressUI": "CanvasHome/UIHome/bt_play"},
  {"wait": 3},
  {"pressUI": "UIGameplay/bt_clearAll"},
  {"wait": 3},
  {"wait": 58},
  {"pressUI": "UIGameplay/bt_clearAll"},
  {"wait": 4}
])";

std::string PlayWithAds(const std::string& name, const char* mode) {
    const std::filesystem::path file = scratch_path::Prepared(name + "/ads.json");
    std::ofstream(file) << kSteps;
    Child child({RAGYARD_APP_BINARY, "--headless", "--ads", mode, "--data-dir", (file.parent_path() / "data").string(),
                 "--scenario", file.string()});
    EXPECT_TRUE(child.started());
    EXPECT_EQ(ExitCode(child.Finish()), 0) << child.output();
    return child.output();
}

TEST(AdsFlagTest, DemoAdsShowAnAppOpenAdThenOneInterstitialAMinuteIntoTheMap) {
    const std::string demo = PlayWithAds("demo", "demo");
    EXPECT_EQ(Count(demo, "\"ad_format\":\"APPOPEN\""), 1) << demo;
    // The tab three seconds in is held back; the one a minute in is shown.
    EXPECT_EQ(Count(demo, "\"ad_format\":\"INTER\""), 1) << demo;
    EXPECT_EQ(Count(demo, "\"currency\":\"USD\""), 2 * 2) << demo;  // the event and the attribution record

    const std::string off = PlayWithAds("off", "off");
    EXPECT_EQ(Count(off, "ad_impression"), 0) << off;
    EXPECT_NE(off.find("Interstitial failed to load with error code: NO_FILL"), std::string::npos) << off;
}

TEST(AdsFlagTest, AnUnknownModeIsRefused) {
    Child child({RAGYARD_APP_BINARY, "--headless", "--ads", "loud"});
    ASSERT_TRUE(child.started());
    EXPECT_EQ(ExitCode(child.Finish()), 2);
    EXPECT_NE(child.output().find("--ads: unknown mode 'loud' (known: off, demo)"), std::string::npos) << child.output();
}

}  // namespace
