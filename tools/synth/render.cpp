/*
 * Renders a recipe to mono samples. Each layer runs sample by sample through source, filter,
 * envelope, drive and gain, and is added into one shared mix. The finished mix then loses its DC
 * offset, is faded at the end and is scaled to the requested peak. LayerVoice and Biquad are
 * created anew for each layer, so no phase, noise or filter history crosses between layers.
 */
#include "tools/synth/render.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/dsp.hpp"

namespace synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kFilterUpdateInterval = 16;  // samples between cutoff recalculations
constexpr double kFadeOutSeconds = 0.005;
constexpr double kDcBlockHz = 15.0;

double Wave(Waveform w, double phase) {
    switch (w) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Square: return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Saw: return 2.0 * phase - 1.0;
        case Waveform::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    }
    return 0;
}

// One layer's source before filter and envelope; keeps its own phase and noise.
class LayerVoice {
public:
    // Start phases in [0, 1) come from the seeded noise, so partials are spread out yet repeat
    // exactly for the same seed. The voice holds a reference to the layer, which must outlive it.
    LayerVoice(const Layer& layer, uint64_t seed, double sweepSeconds)
        : layer_(layer), noise_(seed), sweep_(sweepSeconds) {
        for (size_t i = 0; i < layer.partials.size(); ++i) partialPhase_.push_back((noise_.White() + 1) / 2);
    }

    double Next(double t) {
        switch (layer_.source) {
            case SourceKind::Noise: return noise_.Next(layer_.color);
            case SourceKind::Tone: return Wave(layer_.wave, Advance(t));
            case SourceKind::Thump: {
                double body = std::sin(kTwoPi * Advance(t));
                double tick = layer_.click > 0 ? layer_.click * noise_.White() * std::exp(-t / 0.003) : 0;
                return body + tick;
            }
            case SourceKind::Ring: {
                double sum = 0;
                for (size_t i = 0; i < layer_.partials.size(); ++i) {
                    const Partial& p = layer_.partials[i];
                    double decay = std::pow(10.0, -3.0 * t / p.decay);
                    sum += p.gain * decay * std::sin(kTwoPi * (layer_.freq * p.ratio * t + partialPhase_[i]));
                }
                return sum;
            }
        }
        return 0;
    }

private:
    // Advances the oscillator phase by the current (possibly gliding) frequency.
    double Advance(double t) {
        // Adding up one frequency step per sample keeps the wave continuous while the pitch
        // glides, so this must run once per sample. The wrap keeps the phase in the 0 to 1 range
        // that Wave expects.
        double f = Glide(layer_.freq, layer_.freqEnd, sweep_, t, layer_.linearSweep);
        double p = phase_;
        phase_ += f / kSampleRate;
        phase_ -= std::floor(phase_);
        return p;
    }

    const Layer& layer_;
    Noise noise_;
    double sweep_;
    double phase_ = 0;
    std::vector<double> partialPhase_;
};

void RenderLayer(const Layer& layer, uint64_t seed, double duration, std::vector<float>& mix) {
    double length = std::min(layer.envelope.Length(), duration - layer.start);
    if (length <= 0) return;
    const size_t first = static_cast<size_t>(std::lround(layer.start * kSampleRate));
    // The guard stops the unsigned subtraction from wrapping if `first` lies past the end. A gated
    // layer starting at 0.5 in a 0.6 second clip gets first = 22050 and count = 4410.
    const size_t count = std::min(static_cast<size_t>(std::ceil(length * kSampleRate)),
                                  mix.size() > first ? mix.size() - first : 0);

    double pitchSweep = layer.sweepTime > 0 ? layer.sweepTime : length;
    double filterSweep = layer.filter.sweepTime > 0 ? layer.filter.sweepTime : length;
    LayerVoice voice(layer, seed, pitchSweep);
    Biquad filter;
    const double driveNorm = layer.drive > 0 ? std::tanh(layer.drive) : 1;

    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // True at i = 0, so the filter has its coefficients before the first Process call.
        if (layer.filter.kind != FilterKind::None && i % kFilterUpdateInterval == 0)
            filter.Set(layer.filter.kind, Glide(layer.filter.cutoff, layer.filter.cutoffEnd, filterSweep, t),
                       layer.filter.q);
        double y = voice.Next(t);
        if (layer.filter.kind != FilterKind::None) y = filter.Process(y);
        y *= layer.envelope.At(t);
        // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter parts are lifted: with
        // drive 2, 0.5 becomes about 0.79.
        if (layer.drive > 0) y = std::tanh(layer.drive * y) / driveNorm;
        mix[first + i] += static_cast<float>(y * layer.gain);
    }
}

// First-order high-pass: the response to a constant input shrinks by r, about 0.998, with every
// sample.
void RemoveDc(std::vector<float>& s) {
    const double r = 1 - kTwoPi * kDcBlockHz / kSampleRate;
    double prevIn = 0, prevOut = 0;
    for (float& x : s) {
        double out = x - prevIn + r * prevOut;
        prevIn = x;
        prevOut = out;
        x = static_cast<float>(out);
    }
}

void FadeOut(std::vector<float>& s) {
    size_t n = std::min(s.size(), static_cast<size_t>(kFadeOutSeconds * kSampleRate));
    // Over 220 samples the factor falls from 219/220 to exactly 0 on the last one.
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace

std::vector<float> Render(const Recipe& recipe) {
    std::vector<float> mix(static_cast<size_t>(std::lround(recipe.duration * kSampleRate)), 0.0f);
    // Layers get different noise seeds: recipe seed 7 gives 7000, 7001 and so on.
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        RenderLayer(recipe.layers[i], recipe.seed * 1000 + i, recipe.duration, mix);
    RemoveDc(mix);
    FadeOut(mix);

    // Measured after DC removal and fade, since both can change the peak. Near-silence returns an
    // empty vector instead of dividing by almost zero. A mix peaking at 0.5 with a -12 dBFS target
    // is scaled by about 0.502.
    float peak = 0;
    for (float x : mix) peak = std::max(peak, std::fabs(x));
    if (peak < 1e-9f) return {};
    const double scale = std::pow(10.0, recipe.peakDbfs / 20.0) / peak;
    for (float& x : mix) x = static_cast<float>(x * scale);
    return mix;
}

}  // namespace synth
