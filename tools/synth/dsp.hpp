#pragma once
// Small building blocks for the synthesiser: a seeded noise source, coloured
// noise, and a biquad filter whose cutoff may move.

#include <cstdint>

#include "tools/synth/recipe.hpp"

namespace synth {

// splitmix64: tiny, seedable and identical on every platform (unlike std distributions).
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // Uniform in [-1, 1).
    double White();
    double Next(NoiseColor color);

private:
    uint64_t state_;
    double pink_[3] = {0, 0, 0};
    double brown_ = 0;
};

class Biquad {
public:
    void Set(FilterKind kind, double cutoffHz, double q);
    double Process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Exponential (or linear) glide from `from` to `to` over `seconds`, then hold.
double Glide(double from, double to, double seconds, double t, bool linear = false);

}  // namespace synth
