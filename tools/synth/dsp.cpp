/*
 * Supplies the per-sample signal maths of the synthesiser: seeded noise in three colours, a
 * second-order filter and a parameter glide. Noise and Biquad carry state from one call to the
 * next, so samples must be drawn in order, whereas Glide depends on its arguments alone.
 */
#include "tools/synth/dsp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

double Noise::White() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; scaled by 2/2^53 they run from 0 to just below 2, and
    // subtracting 1 centres them.
    return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

double Noise::Next(NoiseColor color) {
    double w = White();
    switch (color) {
        case NoiseColor::White: return w;
        case NoiseColor::Pink:
            // Three leaky integrators at spread rates approximate a -3 dB/octave slope.
            pink_[0] = 0.99765 * pink_[0] + w * 0.0990460;
            pink_[1] = 0.96300 * pink_[1] + w * 0.2965164;
            pink_[2] = 0.57000 * pink_[2] + w * 1.0526913;
            return (pink_[0] + pink_[1] + pink_[2] + w * 0.1848) * 0.25;
        case NoiseColor::Brown:
            // Leaky integration: rumble without wandering off to DC.
            brown_ = 0.98 * brown_ + w * 0.2;
            return brown_ * 1.5;
    }
    return w;
}

// Replaces the coefficients but leaves the stored samples alone, so the cutoff can move while a
// signal is running. The clamp tops out at 19845 Hz, and q must not be zero.
void Biquad::Set(FilterKind kind, double cutoffHz, double q) {
    // Standard second-order sections (bilinear transform of the analogue prototypes).
    double f = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    double w0 = 2 * std::numbers::pi * f / kSampleRate;
    double cw = std::cos(w0), alpha = std::sin(w0) / (2 * q);
    double a0 = 1 + alpha;
    double b0 = 1, b1 = 0, b2 = 0;
    switch (kind) {
        case FilterKind::None: b0_ = 1; b1_ = b2_ = a1_ = a2_ = 0; return;
        case FilterKind::Lowpass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
        case FilterKind::Highpass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
        case FilterKind::Bandpass: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// Halfway from 400 to 100 the exponential form gives 200 and the linear one 250. The exponential
// form needs a non-zero `from` and both ends of the same sign.
double Glide(double from, double to, double seconds, double t, bool linear) {
    if (seconds <= 0) return to;
    if (from == to) return from;
    double u = std::clamp(t / seconds, 0.0, 1.0);
    return linear ? from + (to - from) * u : from * std::pow(to / from, u);
}

}  // namespace synth
