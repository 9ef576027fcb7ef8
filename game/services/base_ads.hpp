#pragma once
// One ad network as the ads manager drives it. The base does nothing: no ad is
// ever loaded, and the two show calls only keep their callbacks.

#include <functional>

#include "game/core/enums/addition_ads_type.hpp"
#include "game/core/enums/ads_network.hpp"

namespace game {

class BaseAds {
public:
    using Callback = std::function<void()>;

    virtual ~BaseAds() = default;

    virtual void Init() {}
    virtual void RequestBanner(AdditionAdsType) {}
    virtual void RequestInterstitial(AdditionAdsType) {}
    virtual void RequestRewardvideo(AdditionAdsType) {}
    virtual void ShowBanner(AdditionAdsType) {}
    virtual void HideBanner(AdditionAdsType) {}
    virtual void ShowInterstitial(AdditionAdsType, Callback callback) { callbackInterstitialClose = std::move(callback); }
    virtual void ShowRewardvideo(AdditionAdsType, Callback callback) { callbackRewardvideoDone = std::move(callback); }
    virtual void ShowOpenApp(AdditionAdsType) {}
    virtual bool IsBannerLoaded(AdditionAdsType) { return false; }
    virtual bool IsInterstitialLoaded(AdditionAdsType) { return false; }
    virtual bool IsRewardVideoLoaded(AdditionAdsType) { return false; }
    virtual bool IsOpenAppLoaded(AdditionAdsType) { return false; }

    Callback callbackRewardvideoDone;
    Callback callbackInterstitialClose;
    AdsNetwork adsNetwork = AdsNetwork::Admob;
};

}  // namespace game
