#pragma once
// The game's front to advertising. For now a stand-in with no ad network behind
// it: no ad is ever loaded, showing one does nothing and calls nothing back, and
// every request is counted so that the callers' decisions can be checked.

#include <functional>
#include <map>

#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"
#include "game/core/enums/ads_type.hpp"

namespace game {

class GameMgr;

class AdsMgr {
public:
    using Callback = std::function<void()>;

    explicit AdsMgr(GameMgr* gameMgr);

    void InitAds(AdsNetwork network);
    void RequestAds(AdsNetwork network, AdsType type, AdditionAdsType addition);
    // No ad is ever ready, so neither callback runs.
    void ShowAds(AdsNetwork network, AdsType type, AdditionAdsType addition, Callback callbackReward = {},
                 Callback callinterClose = {});
    void HideBanner(AdsNetwork network, AdditionAdsType addition);
    bool CheckAdsLoaded(AdsNetwork network, AdsType type, AdditionAdsType addition);
    void ReloadBanner() {}

    // How often each kind was asked for since start-up.
    int ShowCount(AdsType type) const;
    int LoadedChecks(AdsType type) const;
    bool initialised() const { return initialised_; }

    GameMgr* gameMgr = nullptr;

private:
    std::map<AdsType, int> showCount_;
    std::map<AdsType, int> loadedChecks_;
    bool initialised_ = false;
};

}  // namespace game
