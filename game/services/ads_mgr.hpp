#pragma once
// The game's front to advertising: it routes each request by network to its
// BaseAds. Applovin is the working network and drives the mediation SDK, which
// in this build is the local stand-in (local_mediation_service.hpp): off by
// default, placeholder ads with `--ads demo`. Admob is registered and does
// nothing. Every request is also counted, so that the callers' decisions can
// be checked.
//
// The remote values the rules read (InterDelay, the ad switches) live above
// this folder; the shell hands them in through environment().

#include <functional>
#include <map>
#include <memory>

#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"
#include "game/services/admob.hpp"
#include "game/services/ads_config.hpp"
#include "game/services/applovin.hpp"
#include "game/services/base_ads.hpp"
#include "game/services/local_mediation_service.hpp"

namespace game {

class GameMgr;

class AdsMgr {
public:
    using Callback = std::function<void()>;

    // The stand-in network's mode for managers made from now on (the app's
    // `--ads` flag sets it before the hub starts).
    static void SetMediationMode(LocalMediationService::Mode mode);
    static LocalMediationService::Mode MediationMode();

    explicit AdsMgr(GameMgr* gameMgr);
    // For tests: the networks run on `sdk` and `config` with `environment`.
    AdsMgr(GameMgr* gameMgr, std::unique_ptr<MediationService> sdk, AdsConfig config, AdsEnvironment environment);
    ~AdsMgr();

    void InitAds(AdsNetwork network);
    void RequestAds(AdsNetwork network, AdsType type, AdditionAdsType addition);
    void ShowAds(AdsNetwork network, AdsType type, AdditionAdsType addition, Callback callbackReward = {},
                 Callback callinterClose = {});
    void HideBanner(AdsNetwork network, AdditionAdsType addition);
    bool CheckAdsLoaded(AdsNetwork network, AdsType type, AdditionAdsType addition);
    void ReloadBanner() {}

    // The hooks the rules read; the shell fills in the remote values.
    AdsEnvironment& environment() { return applovin_->environment(); }
    BaseAds* Network(AdsNetwork network) const;
    Applovin& applovin() const { return *applovin_; }
    MediationService& sdk() const { return *sdk_; }

    // How often each kind was asked for since start-up.
    int ShowCount(AdsType type) const;
    int LoadedChecks(AdsType type) const;
    bool initialised() const { return initialised_; }

    GameMgr* gameMgr = nullptr;
    std::map<AdsNetwork, BaseAds*> dictAdsNetwork;

private:
    std::unique_ptr<MediationService> sdk_;
    AdsConfig config_;
    std::unique_ptr<Admob> admob_;
    std::unique_ptr<Applovin> applovin_;
    std::map<AdsType, int> showCount_;
    std::map<AdsType, int> loadedChecks_;
    bool initialised_ = false;
};

}  // namespace game
