/*
 * Imitates a mediation SDK with timers. Initialise and Load return at once and report later
 * through events, while Show reports onDisplayed or onDisplayFailed before it returns and leaves
 * the rest to FinishShow. Readiness is kept per format and unit in ready_: a Demo load sets it and
 * a show uses it up. In Off mode loads fail after a delay, so nothing becomes ready.
 */
#include "game/services/local_mediation_service.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/app_lifecycle.hpp"

namespace game {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "UNKNOWN";
}

LocalMediationService::LocalMediationService(Mode mode, Scheduler schedule, CardPresenter presentCard)
    : mode_(mode), schedule_(std::move(schedule)), presentCard_(std::move(presentCard)) {}

void LocalMediationService::Initialise(const std::string&) {
    // The key is account configuration: it is taken, never written anywhere.
    ry::LogInfo(mode_ == Mode::Demo ? "ads: local stand-in network, demo placeholder ads"
                                    : "ads: local stand-in network, ads off (loads fail, nothing is shown)");
    // schedule_ is called unchecked, here and below, so the constructor needs a non-empty
    // scheduler; presentCard_ may be empty.
    schedule_(kInitialiseSeconds, [this] {
        initialised_ = true;
        if (events.onInitialised) events.onInitialised();
    });
}

void LocalMediationService::Load(AdFormat format, const std::string& unit) {
    ++loadsAsked_;
    if (mode_ == Mode::Off) {
        // The unit is captured by value because the caller's reference need not last until the
        // timer fires. The handler is tested at that moment, so clearing events silences a pending
        // result.
        schedule_(kLoadFailSeconds, [this, format, unit] {
            if (events.onLoadFailed) events.onLoadFailed(format, unit, kNoFill);
        });
        return;
    }
    schedule_(kLoadSeconds, [this, format, unit] {
        // Set before onLoaded, so a handler that shows the ad at once finds it ready.
        ready_[{format, unit}] = true;
        if (events.onLoaded) events.onLoaded(format, unit);
    });
}

bool LocalMediationService::IsReady(AdFormat format, const std::string& unit) const {
    auto it = ready_.find({format, unit});
    return it != ready_.end() && it->second;
}

void LocalMediationService::Show(AdFormat format, const std::string& unit) {
    if (!IsReady(format, unit)) {
        if (events.onDisplayFailed) events.onDisplayFailed(format, unit, kNotReady);
        return;
    }
    // One load serves one show; a second Show before another load ends in onDisplayFailed.
    ready_[{format, unit}] = false;
    ry::LogInfo("ads: placeholder " + std::string(AdFormatName(format)) + " card shown");
    // A real full-screen ad takes the player out of the game until it closes.
    ry::AppLifecycle::SetInBackground(true);
    if (events.onDisplayed) events.onDisplayed(format, unit);
    if (presentCard_) presentCard_(format, kCardSeconds);
    schedule_(kCardSeconds, [this, format, unit] { FinishShow(format, unit); });
}

// The reward and revenue events come before onHidden. The app returns to the foreground just ahead
// of onHidden, so the close callback and the replacement load run with the game active again.
void LocalMediationService::FinishShow(AdFormat format, const std::string& unit) {
    if (format == AdFormat::Rewarded && events.onRewardReceived) events.onRewardReceived(unit);
    if (events.onRevenuePaid)
        events.onRevenuePaid(MediationAdInfo{unit, "Placeholder", "General", format, kDemoRevenue});
    ry::AppLifecycle::SetInBackground(false);
    if (events.onHidden) events.onHidden(format, unit);
}

// Goes through Load, so a banner reports the same delayed events as the other formats.
void LocalMediationService::CreateBanner(const std::string& unit) { Load(AdFormat::Banner, unit); }

}  // namespace game
