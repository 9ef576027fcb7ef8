// When quitting a map offers the rate popup.

#include <gtest/gtest.h>

#include "game/ui/rate_rule.hpp"

namespace game {
namespace {

// Starts from inputs that just qualify for the offer, changes them one row at a time and checks
// the answer of ShouldOfferRate. The rows sit on and beside each limit, because a value equal to a
// limit must not qualify.
TEST(RateRule, EveryConditionHoldsBackTheOfferOnItsOwn) {
    RateRuleInputs base;
    base.rateLimit = 3;
    base.minSecondsInMap = 90;
    base.minTotalSeconds = 300;
    base.secondsInMap = 100;
    base.totalSecondsPlayed = 250;
    ASSERT_TRUE(ShouldOfferRate(base));

    struct Case {
        const char* what;
        void (*change)(RateRuleInputs&);
        bool offered;
    };
    // The total adds the current map to the earlier play: 200 + 100 s only equals the 300 s limit
    // and is refused, while 200.5 + 100 s passes. The two rows at the 90 s map limit raise the
    // earlier play to 1000 s, so the map time alone decides them.
    const Case cases[] = {
        {"rated", [](RateRuleInputs& r) { r.isRated = true; }, false},
        {"offered this run", [](RateRuleInputs& r) { r.isShownInSession = true; }, false},
        {"offered the limit", [](RateRuleInputs& r) { r.totalShown = 3; }, false},
        {"offered one short of it", [](RateRuleInputs& r) { r.totalShown = 2; }, true},
        {"20 s in the map", [](RateRuleInputs& r) { r.secondsInMap = 20; }, false},
        {"exactly the map time", [](RateRuleInputs& r) { r.secondsInMap = 90; r.totalSecondsPlayed = 1000; }, false},
        {"just past it", [](RateRuleInputs& r) { r.secondsInMap = 90.5f; r.totalSecondsPlayed = 1000; }, true},
        {"exactly the total", [](RateRuleInputs& r) { r.totalSecondsPlayed = 200; }, false},
        {"just past the total", [](RateRuleInputs& r) { r.totalSecondsPlayed = 200.5f; }, true},
    };
    for (const Case& c : cases) {
        // Each row changes a fresh copy, so no change carries over into the next.
        RateRuleInputs in = base;
        c.change(in);
        EXPECT_EQ(ShouldOfferRate(in), c.offered) << c.what;
    }
}

}  // namespace
}  // namespace game
