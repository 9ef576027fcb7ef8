/*
 * Turns analytics calls into JSON objects and sends each one down two paths. The public methods
 * build the object and hand it to Record, which stamps the time, lets Append write it as a line of
 * the log file, then announces it on GameEventLog. The file path and the rotation limit are
 * process-wide settings that SetLogFile may replace at any moment, since they are read afresh for
 * each line.
 */
#include "game/services/analytics_log_mgr.hpp"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/services/game_event_log.hpp"
#include "game/services/rotating_line_file.hpp"

namespace game {

namespace {

// Unset means the default file in the data folder, while a set but empty path means no file at
// all, which is why a plain string would not do.
std::optional<std::string>& LogFileOverride() {
    static std::optional<std::string> path;
    return path;
}

size_t& RotateAtBytes() {
    static size_t bytes = AnalyticsLogMgr::kRotateAtBytes;
    return bytes;
}

std::string LogFile() {
    if (LogFileOverride()) return *LogFileOverride();
    return (std::filesystem::path(ry::PreferenceStore::DataFolder()) / "analytics.jsonl").string();
}

// An indent of -1 puts the whole object on one line and JSON escapes line breaks inside strings,
// so the text meets AppendLineRotating's rule of no break inside.
void Append(const nlohmann::json& line) {
    const std::string file = LogFile();
    if (file.empty()) return;
    // Text that is not UTF-8 is written with replacement characters rather than
    // throwing out of whatever the player just did.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (AppendLineRotating(file, text, RotateAtBytes(), &error)) return;
    static bool reported = false;  // once: a read-only or full disk must not flood the log
    if (!reported) ry::LogWarning("analytics: " + error);
    reported = true;
}

// The line is taken by value because it changes between the two outputs: "service" is added after
// the append, so listeners see it and the file does not. Listeners are told even when the file is
// off or the write failed.
void Record(const std::string& kind, nlohmann::json line) {
    line["time"] = ry::Time::RealTime();
    Append(line);
    line["service"] = kind;
    GameEventLog::Emit("analytics", std::move(line));
}

}  // namespace

void AnalyticsLogMgr::SetLogFile(std::string path, size_t rotateAtBytes) {
    LogFileOverride() = std::move(path);
    // Leaving out the second argument puts the limit back to kRotateAtBytes, whatever an earlier
    // call had set.
    RotateAtBytes() = rotateAtBytes;
}

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& customEventName) {
    FireBaseLogEvent(customEventName, {});
}

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& customEventName,
                                       const std::vector<AnalyticsParameter>& paras) {
    // Starting from an object makes an event without parameters log {} rather than null. A
    // repeated name keeps its last value: level=1 then level=2 gives {"level":"2"}.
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
