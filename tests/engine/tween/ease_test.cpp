/*
 * Checks ApplyEase curve by curve against a table of expected values, then against the relations
 * that tie the In, Out and InOut forms of a family together. The table test pins the endpoints,
 * two inner samples and the clamping of progress. The mirror test walks progress from 0 to 1 and
 * needs no stored numbers, and the last test fixes the default curve.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.hpp"

namespace ry::test {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float quarter;  // value at t = 0.25
    float half;     // value at t = 0.5
};

// The Back rows go below 0 and above 1, so only the progress may be clamped, not the result.
// InQuad at 0.25 is 0.25 * 0.25 = 0.0625, and OutQuad is 1 - 0.75 * 0.75 = 0.4375.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, 0.25f, 0.5f},
    {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
    {"InCubic", Ease::InCubic, 0.015625f, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.578125f, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.0625f, 0.5f},
    {"InSine", Ease::InSine, 0.0761205f, 0.2928932f},
    {"OutSine", Ease::OutSine, 0.3826834f, 0.7071068f},
    {"InOutSine", Ease::InOutSine, 0.1464466f, 0.5f},
    {"InBack", Ease::InBack, -0.0641366f, -0.0876975f},
    {"OutBack", Ease::OutBack, 0.8174097f, 1.0876975f},
    {"InOutBack", Ease::InOutBack, -0.0996818f, 0.5f},
};

TEST(Ease, EndpointsQuarterAndMidpoint) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0), 0);
        EXPECT_NEAR(ApplyEase(c.ease, 1), 1, 1e-6f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-5f);
        // Progress outside 0..1 is clamped, so overshooting time never overshoots the curve.
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, -0.5f), 0);
        EXPECT_NEAR(ApplyEase(c.ease, 1.5f), 1, 1e-6f);
    }
}

TEST(Ease, OutIsInMirroredAndInOutIsSymmetric) {
    const Ease families[][3] = {{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                {Ease::InSine, Ease::OutSine, Ease::InOutSine},
                                {Ease::InBack, Ease::OutBack, Ease::InOutBack}};
    for (auto& f : families) {
        // 0.05 has no exact float form, so the bound sits slightly above 1 to keep accumulated
        // rounding from dropping the last sample.
        for (float t = 0; t <= 1.0001f; t += 0.05f) {
            EXPECT_NEAR(ApplyEase(f[1], t), 1 - ApplyEase(f[0], 1 - t), 1e-5f);
            EXPECT_NEAR(ApplyEase(f[2], t), 1 - ApplyEase(f[2], 1 - t), 1e-5f);
        }
    }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace ry::test
