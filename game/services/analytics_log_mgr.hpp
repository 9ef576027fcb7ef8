#pragma once
// The game's analytics front. There is no analytics service in this build: every
// event becomes one JSON line in "analytics.jsonl" in the player's data folder,
// and is announced on the game event log (type "analytics"). At about 1 MB (an
// hour or two of play) the file becomes "analytics.jsonl.1", replacing the one
// before, and it never ends in half a line (see rotating_line_file.hpp).

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

struct AdImpression {
    std::string platform;  // mediation platform
    std::string source;    // ad network that served the ad
    std::string unitName;
    std::string format;
    double revenue = 0;
    std::string placement;
};

class AnalyticsLogMgr {
public:
    static void FireBaseLogEvent(const std::string& customEventName);
    static void FireBaseLogEvent(const std::string& customEventName, const std::vector<AnalyticsParameter>& paras);
    // "ad_impression" with the ad's data; value in USD.
    static void FirebaseTrackRevenue(const AdImpression& impression);
    // One ad-revenue record for the attribution service.
    static void AdjustTrackRevenue(const AdImpression& impression);

    static constexpr size_t kRotateAtBytes = size_t{1} << 20;

    // Where the lines go; empty turns the file off (tests). Default: the data folder.
    static void SetLogFile(std::string path, size_t rotateAtBytes = kRotateAtBytes);
};

}  // namespace game
