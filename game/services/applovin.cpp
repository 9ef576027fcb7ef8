/*
 * Applies the game's ad rules to the mediation SDK: SDK events drive the loading, and calls from
 * the ads manager drive the showing. Init subscribes, then initialises the SDK, whose completion
 * event starts the three full-screen loads. After that a failed interstitial or rewarded load
 * schedules its own retry, and a closed or undisplayable full-screen ad asks for its replacement.
 * The interstitial and rewarded show calls test the switch, the delay and then readiness before
 * they reach the SDK. The last-show times are static in TimeMgr, and the app-open path writes the
 * interstitial's one as well.
 */
#include "game/services/applovin.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_mgr.hpp"
#include "game/services/analytics_log_mgr.hpp"

namespace game {

namespace {

constexpr int kMaxRetryExponent = 6;

AdsType TypeOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return AdsType::Banner;
        case AdFormat::Interstitial: return AdsType::Interstitial;
        case AdFormat::Rewarded: return AdsType::RewardVideo;
        case AdFormat::AppOpen: return AdsType::OpenApp;
    }
    return AdsType::Interstitial;
}

// How the log names each kind ("Interstitial loaded", "Rewarded ad loaded").
const char* LogName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner ad";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded ad";
        case AdFormat::AppOpen: return "Open ad";
    }
    return "Ad";
}

void Log(const std::string& line) { ry::LogInfo("ads: " + line); }

}  // namespace

Applovin::Applovin(MediationService& sdk, const AdsConfig& config, AdsEnvironment environment)
    : sdk_(sdk), config_(config), env_(std::move(environment)) {
    adsNetwork = AdsNetwork::Applovin;
}

// The clamp bounds both ends: 3 failures give 2^3 = 8 s, 9 are cut to 6 and give 64 s, and a
// negative count gives 1 s.
float Applovin::RetryDelaySeconds(int attempts) {
    return std::ldexp(1.0f, std::clamp(attempts, 0, kMaxRetryExponent));
}

// Looks up the General placement whatever the caller asked for, so the AdditionAdsType arguments
// of the public methods have no effect here and each format has one unit.
const std::string& Applovin::Unit(AdFormat format) const {
    return config_.UnitOf(AdsNetwork::Applovin, TypeOf(format), AdditionAdsType::General);
}

float Applovin::Now() const { return env_.now ? env_.now() : TimeMgr::Now(); }

// Asked afresh on each request, so a changed remote value applies from the next call on.
AdSwitches Applovin::Switches() const { return env_.switches ? env_.switches() : AdSwitches{}; }

void Applovin::SetLeaving() {
    if (env_.flags) env_.flags->causeLeaveGame = CauseLeaveGame::ShowAds;
}

// --- set-up ----------------------------------------------------------------------------

void Applovin::Init() {
    isBannerRequested = true;
    // The handlers go in before Initialise, because the local service skips an event whose handler
    // is empty and the first loads hang on onInitialised.
    Subscribe();
    sdk_.events.onInitialised = [this] {
        Log("Applovin SDK initialised");
        Load(AdFormat::AppOpen);
        Load(AdFormat::Rewarded);
        Load(AdFormat::Interstitial);
    };
    sdk_.Initialise(config_.sdkKey);
}

void Applovin::InitializeBannerAds() {
    // Subscribe fills onLoaded, so an empty one means Init has not run yet and the banner's events
    // would go unheard.
    if (!sdk_.events.onLoaded) Subscribe();
    isBannerRequested = true;
    if (!Unit(AdFormat::Banner).empty()) sdk_.CreateBanner(Unit(AdFormat::Banner));
}

// Assigns the handlers rather than adding to them, so a second call does not double the reactions.
// Owns drops events with an empty unit or one that is not the configured unit of that format.
void Applovin::Subscribe() {
    MediationEvents& e = sdk_.events;
    e.onLoaded = [this](AdFormat f, const std::string& unit) {
        if (Owns(f, unit)) OnLoaded(f);
    };
    e.onLoadFailed = [this](AdFormat f, const std::string& unit, const std::string& code) {
        if (Owns(f, unit)) OnLoadFailed(f, code);
    };
    e.onDisplayed = [this](AdFormat f, const std::string& unit) {
        if (Owns(f, unit)) OnDisplayed(f);
    };
    e.onDisplayFailed = [this](AdFormat f, const std::string& unit, const std::string& code) {
        if (Owns(f, unit)) OnDisplayFailed(f, code);
    };
    e.onHidden = [this](AdFormat f, const std::string& unit) {
        if (Owns(f, unit)) OnHidden(f);
    };
    e.onClicked = [this](AdFormat f, const std::string& unit) {
        // Full-screen ads are marked by the show methods before they open, so only a banner click
        // needs marking here.
        if (f != AdFormat::Banner || !Owns(f, unit)) return;
        SetLeaving();
        Log("Banner ad clicked");
    };
    e.onRevenuePaid = [this](const MediationAdInfo& info) {
        if (Owns(info.format, info.adUnitIdentifier)) OnRevenuePaid(info);
    };
    e.onRewardReceived = [this](const std::string& unit) {
        if (!Owns(AdFormat::Rewarded, unit)) return;
        if (callbackRewardvideoDone) callbackRewardvideoDone();
        Log("Rewarded ad received reward");
    };
}

// --- loading ---------------------------------------------------------------------------------

void Applovin::Load(AdFormat format) {
    const std::string& unit = Unit(format);
    // Returning before the SDK call also means that no onLoadFailed comes back, so a missing unit
    // starts no retry chain.
    if (unit.empty()) {
        Log(std::string(LogName(format)) + ": no ad unit in the settings, nothing to load");
        return;
    }
    sdk_.Load(format, unit);
}

void Applovin::OnLoaded(AdFormat format) {
    Log(std::string(LogName(format)) + " loaded");
    if (format == AdFormat::Interstitial) interstitialRetryAttempt = 0;
    if (format == AdFormat::Rewarded) rewardedRetryAttempt = 0;
    if (format == AdFormat::Banner) bannerLoaded_ = true;
}

void Applovin::OnLoadFailed(AdFormat format, const std::string& errorCode) {
    Log(std::string(LogName(format)) + " failed to load with error code: " + errorCode);
    // Null for banner and app-open ads, which are not retried on a timer.
    int* attempts = format == AdFormat::Interstitial ? &interstitialRetryAttempt
                    : format == AdFormat::Rewarded   ? &rewardedRetryAttempt
                                                     : nullptr;
    if (format == AdFormat::Banner) bannerLoaded_ = false;
    // Banners reload by themselves; the next app-open ad is loaded when one is wanted.
    if (!attempts) return;
    // Incremented before the delay is computed, so the first failure waits 2 s rather than 1, and
    // the third 8 s. When the retry fails too, its event comes back here and continues the chain;
    // without a scheduler the chain ends.
    ++*attempts;
    const float delay = RetryDelaySeconds(*attempts);
    Log(std::string(LogName(format)) + ": next load in " + std::to_string(static_cast<int>(delay)) + " s");
    if (env_.schedule) env_.schedule(delay, [this, format] { Load(format); });
}

// --- showing ---------------------------------------------------------------------------------

void Applovin::OnDisplayed(AdFormat format) {
    // Banner and app-open ads leave the overlay flag as it is.
    if (format == AdFormat::Interstitial || format == AdFormat::Rewarded)
        if (env_.flags) env_.flags->isAdsShowOverlay = true;
}

void Applovin::OnDisplayFailed(AdFormat format, const std::string& errorCode) {
    Log(std::string(LogName(format)) + " failed to display with error code: " + errorCode);
    // Reloads without a delay; if that load fails as well, OnLoadFailed takes over the spacing for
    // interstitial and rewarded ads.
    if (format != AdFormat::Banner) Load(format);
}

void Applovin::OnHidden(AdFormat format) {
    if (format == AdFormat::Rewarded) Log("Rewarded ad dismissed");
    if (format == AdFormat::Interstitial && callbackInterstitialClose) {
        // The callback is moved out and the field cleared before the call, so it runs once per
        // stored show and may itself store a new callback that is not wiped afterwards.
        Callback closed = std::move(callbackInterstitialClose);
        callbackInterstitialClose = {};
        closed();
    }
    if (format != AdFormat::Banner) Load(format);
}

void Applovin::OnRevenuePaid(const MediationAdInfo& info) {
    Log(std::string(LogName(info.format)) + " revenue paid");
    // Filled by position, so the order must follow AdImpression's fields; most are strings, and a
    // swap would still compile.
    const AdImpression impression{std::string(sdk_.platformName()), info.networkName, info.adUnitIdentifier,
                                  std::string(AdFormatName(info.format)), info.revenue, info.placement};
    AnalyticsLogMgr::AdjustTrackRevenue(impression);
    AnalyticsLogMgr::FirebaseTrackRevenue(impression);
}

void Applovin::ShowBanner(AdditionAdsType) {
    if (Switches().admob_show_banner == 1 && !Unit(AdFormat::Banner).empty()) sdk_.ShowBanner(Unit(AdFormat::Banner));
}

// Does not consult the switch, so a visible banner can still be hidden after the switch goes off.
void Applovin::HideBanner(AdditionAdsType) {
    if (!Unit(AdFormat::Banner).empty()) sdk_.HideBanner(Unit(AdFormat::Banner));
}

void Applovin::RequestInterstitial(AdditionAdsType) {
    // The switch gates callers' requests; reloads after a close or a failure go straight to Load.
    if (Switches().admob_show_inter == 1) Load(AdFormat::Interstitial);
}

void Applovin::RequestRewardvideo(AdditionAdsType) {
    if (Switches().admob_show_reward == 1) Load(AdFormat::Rewarded);
}

void Applovin::ShowInterstitial(AdditionAdsType, Callback callback) {
    if (Switches().admob_show_inter != 1) return;
    // With a delay of 60 and the last show at 100 s, a call at 159 s is refused and one at 160 s
    // passes.
    const float delay = env_.interDelay ? env_.interDelay() : AdsConfig::Interstitial_Delay;
    // In double: the first time, the last show is the lowest float.
    if (static_cast<double>(Now()) - static_cast<double>(TimeMgr::lastTimeShowInter) < delay) return;
    // Stored before the readiness test, so it replaces an earlier callback even when nothing is
    // shown; a call refused by the switch or the delay leaves the stored one alone.
    callbackInterstitialClose = std::move(callback);
    if (!sdk_.IsReady(AdFormat::Interstitial, Unit(AdFormat::Interstitial))) return;  // still loading
    // Must precede Show, since the local service sends the app to the background inside that call
    // and the cause has to be set by then.
    SetLeaving();
    TimeMgr::lastTimeShowInter = Now();
    sdk_.Show(AdFormat::Interstitial, Unit(AdFormat::Interstitial));
}

void Applovin::ShowRewardvideo(AdditionAdsType, Callback callback) {
    if (Switches().admob_show_reward != 1) return;
    // With a delay of 0 this refuses a call only if the clock reads earlier than at the last show.
    if (static_cast<double>(Now()) - static_cast<double>(TimeMgr::lastTimeShowReward) < AdsConfig::RewardVideo_Delay)
        return;
    callbackRewardvideoDone = std::move(callback);
    if (!sdk_.IsReady(AdFormat::Rewarded, Unit(AdFormat::Rewarded))) return;
    SetLeaving();
    sdk_.Show(AdFormat::Rewarded, Unit(AdFormat::Rewarded));
    TimeMgr::lastTimeShowReward = Now();
}

void Applovin::ShowOpenApp(AdditionAdsType) {
    // When none is ready this call shows nothing; the ad it loads waits for a later call.
    if (!IsOpenAppLoaded(AdditionAdsType::General)) {
        Load(AdFormat::AppOpen);
        return;
    }
    SetLeaving();
    sdk_.Show(AdFormat::AppOpen, Unit(AdFormat::AppOpen));
    // No interstitial straight after an app-open ad.
    TimeMgr::lastTimeShowInter = Now();
}

// The banner's state is remembered from its load events, while the other three checks ask the SDK.
bool Applovin::IsBannerLoaded(AdditionAdsType) { return bannerLoaded_; }

bool Applovin::IsInterstitialLoaded(AdditionAdsType) {
    return sdk_.IsReady(AdFormat::Interstitial, Unit(AdFormat::Interstitial));
}

bool Applovin::IsRewardVideoLoaded(AdditionAdsType) { return sdk_.IsReady(AdFormat::Rewarded, Unit(AdFormat::Rewarded)); }

bool Applovin::IsOpenAppLoaded(AdditionAdsType) { return sdk_.IsReady(AdFormat::AppOpen, Unit(AdFormat::AppOpen)); }

}  // namespace game
