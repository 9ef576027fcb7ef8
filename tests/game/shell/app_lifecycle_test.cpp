// Coming back to the app and quitting it.

#include "engine/core/time.hpp"
#include "engine/platform/app_lifecycle.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/utilities.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/services/ads_mgr.hpp"
#include "shell_fixture.hpp"

namespace game::testing {
namespace {

using AppLifecycleShell = ShellTest;

// The cause set before leaving decides whether the return shows an ad. It must be back at None
// afterwards, so one cause excuses one leave and the next ordinary one counts again.
TEST_F(AppLifecycleShell, ResumeShowsTheAppOpenAdOnlyAfterAnOrdinaryLeave) {
    StartAndEnterHome();
    struct Case {
        CauseLeaveGame cause;
        int adsShown;
    };
    for (const Case& c : {Case{CauseLeaveGame::RateGame, 0}, Case{CauseLeaveGame::ShowAds, 0},
                          Case{CauseLeaveGame::None, 1}}) {
        // The count runs on through the cases, so each compares the difference and not the total.
        const int before = hub->adsMgr->ShowCount(AdsType::OpenApp);
        hub->generalVariables->causeLeaveGame = c.cause;
        ry::AppLifecycle::SetFocused(false);
        host->RunFrames(1);
        ry::AppLifecycle::SetFocused(true);
        EXPECT_EQ(hub->adsMgr->ShowCount(AdsType::OpenApp) - before, c.adsShown) << EnumToString(c.cause);
        EXPECT_EQ(hub->generalVariables->causeLeaveGame, CauseLeaveGame::None);
    }
}

// The start gives 3.6 s and the last run 1.4 s, which with the stored 100 makes 105. Counting the
// 5 paused seconds would give 110, far outside the tolerance.
TEST_F(AppLifecycleShell, QuitAddsTheSessionsGameTimeToTotalPlayTime) {
    PrefsMgr::SetTotalTimePlay(100);
    StartAndEnterHome();       // 3.6 s
    UltilsFuntion::ChangeTimeScale(0);
    host->RunSeconds(5);       // paused time does not count
    UltilsFuntion::ChangeTimeScale(1);
    host->RunSeconds(1.4);
    host->RequestQuit();
    EXPECT_NEAR(PrefsMgr::TotalTimePlay(), 105.0f, 0.05f);
    EXPECT_TRUE(Logged("session length"));
    // The quit saved the store: a fresh read of the file has the total.
    ry::PreferenceStore reread;
    reread.Load();
    EXPECT_NEAR(reread.GetFloat("totalTimePlay"), 105.0f, 0.05f);
}

}  // namespace
}  // namespace game::testing
