#pragma once
// Mixer levels are set in decibels: 0 dB plays at full level, every -6 dB
// roughly halves the amplitude, and -90 dB or below is silence (the game's
// "sound off" setting writes -90).

#include <cmath>

namespace ry {

constexpr float kSilenceDecibels = -90.0f;

// Linear amplitude gain of a level in dB: 10^(dB/20), exactly 0 at or below -90 dB.
inline float DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, decibels / 20.0f);
}

// The inverse, with 0 gain (or less) mapping to -90 dB.
inline float GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilenceDecibels;
    float db = 20.0f * std::log10(gain);
    return db < kSilenceDecibels ? kSilenceDecibels : db;
}

}  // namespace ry
