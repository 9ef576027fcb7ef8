#include "game/services/analytics_log_mgr.hpp"

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/services/game_event_log.hpp"

namespace game {

namespace {

std::optional<std::string>& LogFileOverride() {
    static std::optional<std::string> path;
    return path;
}

std::string LogFile() {
    if (LogFileOverride()) return *LogFileOverride();
    return (std::filesystem::path(ry::PreferenceStore::DataFolder()) / "analytics.jsonl").string();
}

void Append(const nlohmann::json& line) {
    const std::string file = LogFile();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    if (!out) {
        static bool reported = false;  // once: a read-only disk must not flood the log
        if (!reported) ry::LogWarning("analytics: cannot write " + file);
        reported = true;
        return;
    }
    out << line.dump() << '\n';
}

void Record(const std::string& kind, nlohmann::json line) {
    line["time"] = ry::Time::RealTime();
    Append(line);
    line["service"] = kind;
    GameEventLog::Emit("analytics", std::move(line));
}

}  // namespace

void AnalyticsLogMgr::SetLogFile(std::string path) { LogFileOverride() = std::move(path); }

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& customEventName) {
    FireBaseLogEvent(customEventName, {});
}

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& customEventName,
                                       const std::vector<AnalyticsParameter>& paras) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : paras) params[p.name] = p.value;
    Record("events", {{"event", customEventName}, {"params", params}});
}

void AnalyticsLogMgr::FirebaseTrackRevenue(const AdImpression& ad) {
    Record("events", {{"event", "ad_impression"},
                      {"params",
                       {{"ad_platform", ad.platform},
                        {"ad_source", ad.source},
                        {"ad_unit_name", ad.unitName},
                        {"ad_format", ad.format},
                        {"value", ad.revenue},
                        {"currency", "USD"}}}});
}

void AnalyticsLogMgr::AdjustTrackRevenue(const AdImpression& ad) {
    Record("attribution", {{"event", "ad_revenue"},
                           {"source", ad.platform},
                           {"revenue", ad.revenue},
                           {"currency", "USD"},
                           {"network", ad.source},
                           {"unit", ad.unitName},
                           {"placement", ad.placement}});
}

}  // namespace game
