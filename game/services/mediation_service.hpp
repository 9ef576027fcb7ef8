#pragma once
// The ad-mediation SDK as the game sees it: an account key, ad units named by
// identifier, and loads and shows that finish later through events. The game's
// rules (spacing, retries, what a shown ad means for the app) are not here but
// in the networks that drive it (applovin.hpp).
//
//   sdk.events.onLoaded = [](AdFormat f, const std::string& unit) { ... };
//   sdk.Initialise(key);      // events.onInitialised follows
//   sdk.Load(AdFormat::Interstitial, unit);

#include <functional>
#include <string>
#include <string_view>

namespace game {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// How analytics names the format ("BANNER", "INTER", "REWARDED", "APPOPEN").
std::string_view AdFormatName(AdFormat format);

// What the SDK reports about a paid impression.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;  // the ad network that served it
    std::string placement;
    AdFormat format = AdFormat::Interstitial;
    double revenue = 0;  // USD
};

// Every event names its format and unit; a listener ignores units it does not own.
struct MediationEvents {
    std::function<void()> onInitialised;
    std::function<void(AdFormat, const std::string& unit)> onLoaded;
    std::function<void(AdFormat, const std::string& unit, const std::string& errorCode)> onLoadFailed;
    std::function<void(AdFormat, const std::string& unit)> onDisplayed;
    std::function<void(AdFormat, const std::string& unit, const std::string& errorCode)> onDisplayFailed;
    std::function<void(AdFormat, const std::string& unit)> onHidden;
    std::function<void(AdFormat, const std::string& unit)> onClicked;
    std::function<void(const MediationAdInfo&)> onRevenuePaid;
    std::function<void(const std::string& unit)> onRewardReceived;
};

class MediationService {
public:
    virtual ~MediationService() = default;

    // The mediation platform's name, as analytics reports it.
    virtual std::string_view platformName() const = 0;
    virtual void Initialise(const std::string& sdkKey) = 0;
    virtual void Load(AdFormat format, const std::string& unit) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
    // Shows a loaded full-screen ad; an ad that is not ready fails to display.
    virtual void Show(AdFormat format, const std::string& unit) = 0;
    // A banner at the bottom centre on black; it loads by itself once created.
    virtual void CreateBanner(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    MediationEvents events;
};

}  // namespace game
