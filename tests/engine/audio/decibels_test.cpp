/*
 * Checks the conversion between decibels and linear gain in both directions, with a floor at which
 * sound counts as fully silent.
 */
#include "engine/audio/decibels.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace ry {
namespace {

TEST(Decibels, MapsLevelsToLinearGain) {
    struct Case {
        float db;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},       {-6.0f, 0.501187f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},
        {-89.9f, 3.2e-5f},  {-90.0f, 0.0f},     {-120.0f, 0.0f}, {-std::numeric_limits<float>::infinity(), 0.0f},
        {6.0f, 1.995262f},
    };
    // The tolerance is a thousandth of the gain plus a tiny fixed part, which keeps the check
    // usable where the gain is zero.
    for (const auto& c : cases) EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-7f) << c.db << " dB";
    // Not a number counts as silence, so it cannot spread into the mix.
    EXPECT_EQ(DecibelsToGain(std::nanf("")), 0.0f);
}

TEST(Decibels, GainBackToDecibelsStopsAtSilence) {
    EXPECT_NEAR(GainToDecibels(1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(GainToDecibels(0.0f), kSilenceDecibels);
    // By the formula this gain would be -180 dB; the result stops at the floor instead.
    EXPECT_EQ(GainToDecibels(1e-9f), kSilenceDecibels);
}

}  // namespace
}  // namespace ry
