// The time-scale switch and the events that use it.

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/time.hpp"
#include "game/core/game_events.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/utilities.hpp"
#include "game/services/ads_mgr.hpp"
#include "shell_fixture.hpp"

namespace game::testing {
namespace {

// The physics step shrinks with the scale, so 0.2 gives 0.02 * 0.2 = 0.004. At 0 or below it goes
// back to the full 0.02, since a step of 0 could never advance. A negative scale is stored as 0.
TEST(ChangeTimeScale, SetsPhysicsStepAndAudioPause) {
    struct Case {
        float scale;
        float fixedStep;
        bool audioPaused;
    };
    // The rows run in order on one shared clock and mixer, so the 1 that follows 0 also checks
    // that a pause is undone.
    for (const Case& c : {Case{1, 0.02f, false}, Case{0.2f, 0.004f, false}, Case{0, 0.02f, true},
                          Case{1, 0.02f, false}, Case{-1, 0.02f, true}}) {
        UltilsFuntion::ChangeTimeScale(c.scale);
        EXPECT_FLOAT_EQ(ry::Time::TimeScale(), c.scale < 0 ? 0 : c.scale) << c.scale;
        EXPECT_FLOAT_EQ(ry::Time::FixedDeltaTime(), c.fixedStep) << c.scale;
        EXPECT_EQ(ry::AudioMixer::Main().paused(), c.audioPaused) << c.scale;
    }
    // The last row leaves time stopped and audio paused, which would carry over into later tests.
    ry::Time::Reset();
    ry::AudioMixer::Main().Reset();
}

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

    // Pausing again gives the restart something to undo; straight after the resume, these checks
    // would pass even if onRestart did nothing.
    GameEvents::Raise(events.onPauseGame);
    GameEvents::Raise(events.onRestart);
    EXPECT_FALSE(hub->generalVariables->isPauseGame);
    EXPECT_EQ(ry::Time::TimeScale(), 1.0f);
    EXPECT_EQ(hub->adsMgr->ShowCount(AdsType::Banner), 1);
}

}  // namespace
}  // namespace game::testing
