// The default handlers of the app-wide events: pause, resume and restart.

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/time.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/services/ads_mgr.hpp"
#include "shell_fixture.hpp"

namespace game::testing {
namespace {

using GameEventsDefaults = ShellTest;

TEST_F(GameEventsDefaults, PauseResumeAndRestart) {
    StartAndEnterHome();
    GameEvents& events = *hub->gameEvents;
    GameEvents::Raise(events.onPauseGame);
    EXPECT_TRUE(hub->generalVariables->isPauseGame);
    EXPECT_EQ(ry::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(ry::AudioMixer::Main().paused());
    // Game time and routines stand still while paused.
    const double before = ry::Time::GameTime();
    host->RunFrames(10);
    EXPECT_EQ(ry::Time::GameTime(), before);

    GameEvents::Raise(events.onResumeGame);
    EXPECT_FALSE(hub->generalVariables->isPauseGame);
    EXPECT_EQ(ry::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(ry::AudioMixer::Main().paused());

    // A restart runs at normal speed, so slow motion cannot outlive it.
    hub->generalVariables->isSlowMotion = true;
    GameEvents::Raise(events.onPauseGame);
    GameEvents::Raise(events.onRestart);
    EXPECT_FALSE(hub->generalVariables->isPauseGame);
    EXPECT_FALSE(hub->generalVariables->isSlowMotion);
    EXPECT_EQ(ry::Time::TimeScale(), 1.0f);
    EXPECT_EQ(hub->adsMgr->ShowCount(AdsType::Banner), 1);
}

}  // namespace
}  // namespace game::testing
