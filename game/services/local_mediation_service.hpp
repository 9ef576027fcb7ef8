#pragma once
// The mediation SDK of this build: a local stand-in with no network behind it.
//
// Off (the default): it initialises, and every load fails with "NO_FILL" a
// moment later, so the game's retry, spacing and reporting rules still run and
// log, and nothing is ever shown.
// Demo (`--ads demo`): loads succeed after a second, and showing an ad puts up a
// clearly labelled placeholder card for a couple of seconds, during which the
// app counts as being in the background (as it is behind a real full-screen ad);
// its revenue is reported as a tiny made-up figure.
//
// Times run on the scheduler it is given (the hub's delayed call), so headless
// runs repeat exactly.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "game/services/mediation_service.hpp"

namespace game {

class LocalMediationService : public MediationService {
public:
    enum class Mode { Off, Demo };
    using Scheduler = std::function<void(float seconds, std::function<void()> callback)>;
    // Puts up the placeholder card for `seconds`; empty: no card (tests).
    using CardPresenter = std::function<void(AdFormat format, float seconds)>;

    static constexpr float kInitialiseSeconds = 0.1f;
    static constexpr float kLoadFailSeconds = 0.5f;
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kCardSeconds = 2.5f;
    static constexpr double kDemoRevenue = 0.0015;
    static constexpr const char* kNoFill = "NO_FILL";
    static constexpr const char* kNotReady = "AD_NOT_READY";

    LocalMediationService(Mode mode, Scheduler schedule, CardPresenter presentCard = {});

    Mode mode() const { return mode_; }

    std::string_view platformName() const override { return "LocalStandIn"; }
    void Initialise(const std::string& sdkKey) override;
    void Load(AdFormat format, const std::string& unit) override;
    bool IsReady(AdFormat format, const std::string& unit) const override;
    void Show(AdFormat format, const std::string& unit) override;
    void CreateBanner(const std::string& unit) override;
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}

    // How many loads were asked for (each format together), for tests and logs.
    int loadsAsked() const { return loadsAsked_; }

private:
    void FinishShow(AdFormat format, const std::string& unit);

    Mode mode_;
    Scheduler schedule_;
    CardPresenter presentCard_;
    std::map<std::pair<AdFormat, std::string>, bool> ready_;
    bool initialised_ = false;
    int loadsAsked_ = 0;
};

}  // namespace game
