// The held trigger's cooldown sums: when a call is on time, and how long the
// first call of a fresh hold waits.

#include <gtest/gtest.h>

#include "game/objects/hold_fire_loop.hpp"

namespace game {
namespace {

TEST(HoldFireLoop, ACallAHairEarlyCountsAsCooledDownButOneClearlyEarlyDoesNot) {
    struct Case {
        double since;
        bool cooledDown;
    };
    const Case cases[] = {{0.5, true}, {0.6, true}, {0.49995, true}, {0.4998, false}, {0.0, false}};
    for (const Case& c : cases) EXPECT_EQ(CooledDown(c.since, 0.5f), c.cooledDown) << c.since;
}

TEST(HoldFireLoop, TheFirstCallWaitsOutWhatIsLeftOfTheCooldownAndNoMore) {
    EXPECT_FLOAT_EQ(CooldownLeft(0.2, 0.5f), 0.3f);
    EXPECT_FLOAT_EQ(CooldownLeft(0.0, 0.5f), 0.5f);
    EXPECT_EQ(CooldownLeft(0.5000001, 0.5f), 0.0f);
    EXPECT_EQ(CooldownLeft(3.0, 0.5f), 0.0f);
}

}  // namespace
}  // namespace game
