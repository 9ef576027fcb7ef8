/*
 * Drives the analytics logger and the game event log through their static calls and checks both
 * outputs: JSON lines in a scratch file and JSON objects handed to listeners. The log path and the
 * listener list outlive a single test, so the analytics tests set their own file first, and reset
 * the path before they read the lines back. Rotation and a full disk are checked with numbered
 * events, since the numbers show which lines were kept and which were dropped.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/services/analytics_log_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "tests/support/scratch_path.hpp"

namespace game {
namespace {

TEST(AnalyticsLogMgrTest, EventsBecomeJsonLinesAndGameEvents) {
    const auto file = scratch_path::Prepared("analytics.jsonl");
    // The count of three lines below holds only if the file starts out absent, so a leftover is
    // removed first.
    std::filesystem::remove(file);
    AnalyticsLogMgr::SetLogFile(file.string());
    std::vector<nlohmann::json> seen;
    // The lambda holds a reference to the local vector, so it is removed by its token before the
    // vector goes away. All three events must have been delivered by then.
    ry::EventToken t = GameEventLog::OnEvent().Add([&](const nlohmann::json& j) { seen.push_back(j); });

    AnalyticsLogMgr::FireBaseLogEvent("FlipItemInMenu");
    AnalyticsLogMgr::FireBaseLogEvent("ClickItem", {{"ItemId", "LightSaberBlue"}});
    AnalyticsLogMgr::FirebaseTrackRevenue({"AppLovin", "Stand-in", "unit", "INTER", 0.25, ""});
    GameEventLog::OnEvent().Remove(t);
    AnalyticsLogMgr::SetLogFile("");

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1]["type"], "analytics");
    EXPECT_EQ(seen[1]["event"], "ClickItem");
    EXPECT_EQ(seen[1]["params"]["ItemId"], "LightSaberBlue");
    // 0.25 is exact in binary, so plain equality is enough here.
    EXPECT_EQ(seen[2]["params"]["value"], 0.25);
    EXPECT_EQ(seen[2]["params"]["currency"], "USD");

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "FlipItemInMenu");
    EXPECT_TRUE(lines[0]["params"].empty());
    std::filesystem::remove(file);
}

// Reads the whole file at once so that a missing final newline can be seen; getline alone would
// hide it. A file that cannot be opened gives an empty result.
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<nlohmann::json> lines;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.empty() || text.back() == '\n') << file << " ends in half a line";
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        // parse throws on bad input, so a broken line is reported here and left out, and the
        // caller's count comes up short.
        EXPECT_TRUE(nlohmann::json::accept(line)) << file << ": " << line;
        if (nlohmann::json::accept(line)) lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The number travels as a string, which is why the checks compare with "99" or go through stoi.
void LogNumbered(int n) { AnalyticsLogMgr::FireBaseLogEvent("Numbered", {{"n", std::to_string(n)}}); }

TEST(AnalyticsLogMgrTest, TheFileRotatesAtItsSizeKeepingOneOldFile) {
    const auto file = scratch_path::Prepared("analytics.jsonl");
    const std::filesystem::path old = file.string() + ".1";
    // Two files of 600 bytes hold 1200 at most. A hundred lines that each carry at least
    // "event":"Numbered" (18 characters) need over 1800, so the log has to rotate more than once
    // and drop its oldest lines.
    constexpr size_t kLimit = 600;
    AnalyticsLogMgr::SetLogFile(file.string(), kLimit);
    for (int n = 0; n < 100; ++n) LogNumbered(n);
    AnalyticsLogMgr::SetLogFile("");

    EXPECT_LE(std::filesystem::file_size(file), kLimit);
    EXPECT_LE(std::filesystem::file_size(old), kLimit);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    const auto previous = JsonLines(old);
    const auto current = JsonLines(file);
    ASSERT_FALSE(previous.empty());
    ASSERT_FALSE(current.empty());
    // The old file holds the lines just before the current ones: nothing between them was lost.
    EXPECT_EQ(current.back()["params"]["n"], "99");
    // If the old file ended with 94, the current one would have to start with 95.
    EXPECT_EQ(std::stoi(previous.back()["params"]["n"].get<std::string>()) + 1,
              std::stoi(current.front()["params"]["n"].get<std::string>()));
    std::filesystem::remove_all(file.parent_path());
}

// A full disk is simulated with a file-size limit: the kernel then takes only
// the part of a write that fits, exactly as when the disk runs out mid-line.
TEST(AnalyticsLogMgrTest, ADiskThatTakesOnlyPartOfALineLeavesNoHalfLine) {
    const auto file = scratch_path::Prepared("analytics.jsonl");
    std::filesystem::remove(file);
    AnalyticsLogMgr::SetLogFile(file.string());
    LogNumbered(1);
    // Taken right after the call, so the line must already be in the file and not in a buffer. It
    // serves as the base of the limit and as the size expected after the failed write.
    const auto sizeBefore = std::filesystem::file_size(file);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // Only the soft limit drops, because an unprivileged process can raise that one again up to
    // the hard limit. Ten bytes are fewer than a line needs: with 60 bytes in the file, writing
    // would stop at 70.
    tight.rlim_cur = sizeBefore + 10;
    // By default this signal ends the process. Ignored, it lets the write past the limit fail with
    // an error, so it has to be set before the limit is.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The limit applies to every file the process writes, so a single log call runs under it and
    // the checks wait until it is lifted.
    LogNumbered(2);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(std::filesystem::file_size(file), sizeBefore) << "cut back to where the line began";

    // A tail cut off some other way (a power cut) is dropped before the next line.
    std::ofstream(file, std::ios::app) << R"({"event": "Numb)";
    LogNumbered(3);
    AnalyticsLogMgr::SetLogFile("");
    const auto lines = JsonLines(file);
    // Event 2 is gone as a whole. Had the cut tail stayed, event 3 would have been glued to it and
    // failed to parse.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"]["n"], "1");
    EXPECT_EQ(lines[1]["params"]["n"], "3");
    std::filesystem::remove_all(file.parent_path());
}

TEST(GameEventLogTest, EmitWithoutListenersIsFreeAndTypeIsAdded) {
    GameEventLog::Emit("itemSpawned", {{"objectID", "Wall"}});  // nobody listens: nothing happens
    nlohmann::json got;
    ry::EventToken t = GameEventLog::OnEvent().Add([&](const nlohmann::json& j) { got = j; });
    GameEventLog::Emit("itemRefused", {{"reason", "ground"}});
    GameEventLog::OnEvent().Remove(t);
    EXPECT_EQ(got["type"], "itemRefused");
    EXPECT_EQ(got["reason"], "ground");
}

}  // namespace
}  // namespace game
