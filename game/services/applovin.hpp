#pragma once
// The working ad network: it drives the mediation SDK with the game's rules.
// - From Init on, one interstitial, one rewarded and one app-open ad are always
//   loading or loaded: a failed load is tried again after 2, 4, 8, 16, 32 and
//   then 64 s (reset by a success); a closed ad or one that failed to display is
//   replaced at once.
// - An interstitial is shown at most once per InterDelay seconds of game clock,
//   and not in the InterDelay after an app-open ad; the remote switches can turn
//   each kind off.
// - While a full-screen ad is up the app is marked as left for an ad, so that
//   coming back shows no app-open ad on top; a shown ad sets isAdsShowOverlay so
//   the touch that closes it does not reach the sandbox.
// - Paid impressions go to analytics.
// Log lines never carry the SDK key or a unit identifier.

#include <functional>
#include <string>

#include "game/services/ads_config.hpp"
#include "game/services/base_ads.hpp"
#include "game/services/mediation_service.hpp"

namespace game {

class GeneralVariables;

// The remote switches (1 = allowed).
struct AdSwitches {
    int admob_show_banner = 1;
    int admob_show_inter = 1;
    int admob_show_reward = 1;
};

// What the network needs from the rest of the game; each hook has a sound default.
struct AdsEnvironment {
    using Scheduler = std::function<void(float seconds, std::function<void()> callback)>;
    Scheduler schedule;                  // delayed call; required
    std::function<float()> now;          // game clock; default TimeMgr::Now
    std::function<float()> interDelay;   // remote InterDelay; default Interstitial_Delay
    std::function<AdSwitches()> switches;  // default: everything allowed
    GeneralVariables* flags = nullptr;   // causeLeaveGame, isAdsShowOverlay; may be null
};

class Applovin : public BaseAds {
public:
    Applovin(MediationService& sdk, const AdsConfig& config, AdsEnvironment environment);

    // Seconds before the next load after `attempts` failures in a row: 2^min(6, attempts).
    static float RetryDelaySeconds(int attempts);

    void Init() override;
    void RequestInterstitial(AdditionAdsType addition) override;
    void RequestRewardvideo(AdditionAdsType addition) override;
    void ShowBanner(AdditionAdsType addition) override;
    void HideBanner(AdditionAdsType addition) override;
    void ShowInterstitial(AdditionAdsType addition, Callback callback) override;
    void ShowRewardvideo(AdditionAdsType addition, Callback callback) override;
    void ShowOpenApp(AdditionAdsType addition) override;
    // Reports a banner that actually loaded (and has not failed since), not one
    // that was merely asked for.
    bool IsBannerLoaded(AdditionAdsType addition) override;
    bool IsInterstitialLoaded(AdditionAdsType addition) override;
    bool IsRewardVideoLoaded(AdditionAdsType addition) override;
    bool IsOpenAppLoaded(AdditionAdsType addition) override;

    AdsEnvironment& environment() { return env_; }

    // Creates the banner and listens to its events (start-up does not call it).
    void InitializeBannerAds();

    bool isBannerRequested = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

private:
    const std::string& Unit(AdFormat format) const;
    bool Owns(AdFormat format, const std::string& unit) const { return !unit.empty() && Unit(format) == unit; }
    void Subscribe();
    void Load(AdFormat format);
    void OnLoaded(AdFormat format);
    void OnLoadFailed(AdFormat format, const std::string& errorCode);
    void OnDisplayed(AdFormat format);
    void OnDisplayFailed(AdFormat format, const std::string& errorCode);
    void OnHidden(AdFormat format);
    void OnRevenuePaid(const MediationAdInfo& info);
    float Now() const;
    AdSwitches Switches() const;
    void SetLeaving();

    MediationService& sdk_;
    const AdsConfig& config_;
    AdsEnvironment env_;
    bool bannerLoaded_ = false;
};

}  // namespace game
