#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/services/analytics_log_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "tests/support/scratch_path.hpp"

namespace game {
namespace {

TEST(AnalyticsLogMgrTest, EventsBecomeJsonLinesAndGameEvents) {
    const auto file = scratch_path::Prepared("analytics.jsonl");
    std::filesystem::remove(file);
    AnalyticsLogMgr::SetLogFile(file.string());
    std::vector<nlohmann::json> seen;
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
