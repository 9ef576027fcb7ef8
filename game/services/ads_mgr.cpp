/*
 * Looks up the network a request names and turns the request's ad type into the matching BaseAds
 * call. The hub constructor assembles a local mediation service, the installed settings and the
 * environment hooks, then delegates to the injecting constructor, so both end in the same wiring.
 * The manager owns the SDK, the settings and both networks, and Applovin works on references to
 * the first two. Show requests and loaded checks are counted before the lookup, so those for an
 * unregistered network count too.
 */
#include "game/services/ads_mgr.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/services/ad_placeholder_card.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

int CountOf(const std::map<AdsType, int>& counts, AdsType type) {
    auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
}

LocalMediationService::Mode& ModeSetting() {
    static LocalMediationService::Mode mode = LocalMediationService::Mode::Off;
    return mode;
}

// The hub's delayed call: counted on the frames' clock in headless runs, so
// they repeat exactly; void once the hub is gone.
AdsEnvironment::Scheduler HubScheduler(GameMgr* hub) {
    // Without a hub the callback is dropped, so the local service would never finish initialising
    // or loading.
    return [hub](float seconds, std::function<void()> callback) {
        if (hub) hub->DelayAction(seconds, std::move(callback));
    };
}

// Leaves now, interDelay and switches empty, so Applovin falls back to TimeMgr::Now, 60 seconds
// and all switches on until the shell sets them. The flags pointer is borrowed from the hub.
AdsEnvironment HubEnvironment(GameMgr* hub) {
    AdsEnvironment env;
    env.schedule = HubScheduler(hub);
    env.flags = hub ? hub->generalVariables.get() : nullptr;
    return env;
}

}  // namespace

void AdsMgr::SetMediationMode(LocalMediationService::Mode mode) { ModeSetting() = mode; }
LocalMediationService::Mode AdsMgr::MediationMode() { return ModeSetting(); }

AdsMgr::AdsMgr(GameMgr* gameMgr)
    : AdsMgr(gameMgr,
             std::make_unique<LocalMediationService>(ModeSetting(), HubScheduler(gameMgr),
                                                     [gameMgr](AdFormat format, float seconds) {
                                                         if (gameMgr) ShowAdPlaceholderCard(*gameMgr, format, seconds);
                                                     }),
             AdsConfig::LoadInstalled(), HubEnvironment(gameMgr)) {}

AdsMgr::AdsMgr(GameMgr* gameMgr, std::unique_ptr<MediationService> sdk, AdsConfig config, AdsEnvironment environment)
    : gameMgr(gameMgr), sdk_(std::move(sdk)), config_(std::move(config)) {
    admob_ = std::make_unique<Admob>();
    // Keeps references to *sdk_ and config_, so both must be initialised first; they are also
    // declared ahead of applovin_, which is therefore destroyed before them.
    applovin_ = std::make_unique<Applovin>(*sdk_, config_, std::move(environment));
    dictAdsNetwork[AdsNetwork::Admob] = admob_.get();
    dictAdsNetwork[AdsNetwork::Applovin] = applovin_.get();
}

AdsMgr::~AdsMgr() {
    // Events still scheduled must find nobody listening.
    if (sdk_) sdk_->events = {};
}

BaseAds* AdsMgr::Network(AdsNetwork network) const {
    auto it = dictAdsNetwork.find(network);
    return it == dictAdsNetwork.end() ? nullptr : it->second;
}

void AdsMgr::InitAds(AdsNetwork network) {
    // Records that initialisation was asked for; the SDK reports completion later through
    // onInitialised.
    initialised_ = true;
    if (BaseAds* ads = Network(network)) ads->Init();
    ry::LogInfo("ads: " + EnumToString(network) + " initialising");
}

void AdsMgr::RequestAds(AdsNetwork network, AdsType type, AdditionAdsType addition) {
    BaseAds* ads = Network(network);
    if (!ads) return;
    switch (type) {
        // Applovin does not override RequestBanner, so for it this ends in the empty base method.
        case AdsType::Banner: ads->RequestBanner(addition); break;
        case AdsType::Interstitial: ads->RequestInterstitial(addition); break;
        case AdsType::RewardVideo: ads->RequestRewardvideo(addition); break;
        // Applovin loads app-open ads by itself: after initialisation, after one closes or fails
        // to display, and when ShowOpenApp finds none ready.
        case AdsType::OpenApp: break;
    }
}

void AdsMgr::ShowAds(AdsNetwork network, AdsType type, AdditionAdsType addition, Callback callbackReward,
                     Callback callinterClose) {
    // Counts requests, not ads seen: two interstitial requests 10 s apart give 2, although the
    // default 60 s delay refuses the second.
    ++showCount_[type];
    BaseAds* ads = Network(network);
    if (!ads) return;
    switch (type) {
        case AdsType::Banner: ads->ShowBanner(addition); break;
        case AdsType::Interstitial: ads->ShowInterstitial(addition, std::move(callinterClose)); break;
        case AdsType::RewardVideo: ads->ShowRewardvideo(addition, std::move(callbackReward)); break;
        case AdsType::OpenApp: ads->ShowOpenApp(addition); break;
    }
}

void AdsMgr::HideBanner(AdsNetwork network, AdditionAdsType addition) {
    if (BaseAds* ads = Network(network)) ads->HideBanner(addition);
}

bool AdsMgr::CheckAdsLoaded(AdsNetwork network, AdsType type, AdditionAdsType addition) {
    ++loadedChecks_[type];
    BaseAds* ads = Network(network);
    if (!ads) return false;
    switch (type) {
        case AdsType::Banner: return ads->IsBannerLoaded(addition);
        case AdsType::Interstitial: return ads->IsInterstitialLoaded(addition);
        case AdsType::RewardVideo: return ads->IsRewardVideoLoaded(addition);
        case AdsType::OpenApp: return ads->IsOpenAppLoaded(addition);
    }
    return false;
}

int AdsMgr::ShowCount(AdsType type) const { return CountOf(showCount_, type); }
int AdsMgr::LoadedChecks(AdsType type) const { return CountOf(loadedChecks_, type); }

}  // namespace game
