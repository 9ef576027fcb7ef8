/*
 * Stands in for an ad service by keeping two tallies per ad type, one of show requests and one of
 * loaded checks. The network and the addition type play no part in the keys, so requests to
 * different networks add up under one type.
 */
#include "game/services/ads_mgr.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace game {

namespace {
int CountOf(const std::map<AdsType, int>& counts, AdsType type) {
    auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
}
}  // namespace

AdsMgr::AdsMgr(GameMgr* gameMgr) : gameMgr(gameMgr) {}

void AdsMgr::InitAds(AdsNetwork network) {
    initialised_ = true;
    ry::LogInfo("ads: " + EnumToString(network) + " initialised (no ad network in this build)");
}

void AdsMgr::RequestAds(AdsNetwork, AdsType, AdditionAdsType) {}

void AdsMgr::ShowAds(AdsNetwork, AdsType type, AdditionAdsType, Callback, Callback) { ++showCount_[type]; }

void AdsMgr::HideBanner(AdsNetwork, AdditionAdsType) {}

bool AdsMgr::CheckAdsLoaded(AdsNetwork, AdsType type, AdditionAdsType) {
    // The first check of a type starts from 0, because the map's index operator inserts a zero.
    // The false answer means that a caller waiting for an ad needs its own time limit.
    ++loadedChecks_[type];
    return false;
}

int AdsMgr::ShowCount(AdsType type) const { return CountOf(showCount_, type); }
int AdsMgr::LoadedChecks(AdsType type) const { return CountOf(loadedChecks_, type); }

}  // namespace game
