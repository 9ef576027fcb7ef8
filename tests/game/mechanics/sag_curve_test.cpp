// The rope's sag curve: linear between its keys, held beyond them, and a
// template's list refused with the reason when it cannot be a curve.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/mechanics/sag_curve.hpp"

namespace game {
namespace {

TEST(SagCurve, InterpolatesBetweenKeysAndHoldsBeyondThem) {
    SagCurve curve;
    ASSERT_EQ(SagCurve::FromFlat({0.2f, 0.1f, 0.6f, 0.5f, 1.0f, 0.5f}, curve), "");
    struct Case {
        float ratio, sag;
    };
    for (const Case c : {Case{-1, 0.1f}, Case{0, 0.1f}, Case{0.2f, 0.1f}, Case{0.4f, 0.3f}, Case{0.6f, 0.5f},
                         Case{0.8f, 0.5f}, Case{3, 0.5f}})
        EXPECT_NEAR(curve.Evaluate(c.ratio), c.sag, 1e-5f) << "at " << c.ratio;
    EXPECT_EQ(SagCurve().Evaluate(0.5f), 0);  // no keys: a rope that never sags
}

TEST(SagCurve, RefusesListsThatAreNoCurve) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> flat;
        const char* problem;
    };
    for (const Case& c : {Case{{0, 0, 1}, "needs (ratio, sag) pairs, got 3 numbers"},
                          Case{{0, 0, 0.5f, 0.2f, 0.5f, 0.3f}, "ratios must rise, but key 2 does not"},
                          Case{{0, nan}, "holds a number that is not finite"}}) {
        SagCurve curve({{0, 1}});
        EXPECT_EQ(SagCurve::FromFlat(c.flat, curve), c.problem);
        EXPECT_EQ(curve.keys().size(), 1u);  // left as it was
    }
}

}  // namespace
}  // namespace game
