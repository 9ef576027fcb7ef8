#pragma once
// A sound recipe: layered sources mixed into one short mono clip.
//
//   {
//     "duration": 0.6,            seconds of output (required)
//     "peak": -12,                dBFS of the loudest sample after normalising (default -12)
//     "seed": 7,                  noise seed (default 1); same recipe + seed = same file
//     "layers": [ {
//        "source": "noise" | "tone" | "thump" | "ring",
//        "start": 0.0,            seconds into the clip
//        "gain": 1.0,             linear level of this layer before the final normalise
//        "drive": 0,              soft saturation (tanh) amount, 0 = clean
//        "envelope": { "type": "exp", "attack": 0.002, "decay": 0.4 }   decay = seconds to -60 dB
//                  | { "type": "adsr", "attack", "decay", "sustain" (0..1), "hold", "release" },
//                  absent = on for the whole clip
//        "filter": { "type": "lowpass" | "highpass" | "bandpass", "cutoff": Hz,
//                    "cutoff_end": Hz (swept exponentially over "sweep_time"), "q": 0.707 },
//        noise: "color": "white" | "pink" | "brown"
//        tone:  "wave": "sine" | "square" | "saw" | "triangle", "freq", "freq_end", "sweep_time",
//               "sweep": "exp" | "linear"
//        thump: "freq", "freq_end", "sweep_time" (a sine that drops in pitch), "click" (0..1 noise tick)
//        ring:  "freq" (base), "partials": [ { "ratio", "gain", "decay" } ]  (inharmonic ratios
//               ring metallic; each partial decays to -60 dB in its own "decay" seconds)
//     } ]
//   }

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace synth {

constexpr int kSampleRate = 44100;

enum class SourceKind { Noise, Tone, Thump, Ring };
enum class Waveform { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Pink, Brown };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };
enum class EnvelopeKind { Gate, Exponential, Adsr };

struct Envelope {
    EnvelopeKind kind = EnvelopeKind::Gate;
    double attack = 0, decay = 0, sustain = 0, hold = 0, release = 0;
    // Seconds after which the envelope is silent for good (infinite for a gate).
    double Length() const;
    double At(double t) const;
};

struct Filter {
    FilterKind kind = FilterKind::None;
    double cutoff = 1000, cutoffEnd = 1000, q = 0.7071, sweepTime = 0;
};

struct Partial {
    double ratio = 1, gain = 1, decay = 1;
};

struct Layer {
    SourceKind source = SourceKind::Noise;
    double start = 0, gain = 1, drive = 0;
    Envelope envelope;
    Filter filter;
    NoiseColor color = NoiseColor::White;
    Waveform wave = Waveform::Sine;
    double freq = 440, freqEnd = 440, sweepTime = 0;
    bool linearSweep = false;
    double click = 0;
    std::vector<Partial> partials;
};

struct Recipe {
    double duration = 0;
    double peakDbfs = -12;
    uint64_t seed = 1;
    std::vector<Layer> layers;
};

// Reads a recipe; on failure returns false and fills `errors` with lines of the
// form "<place>: <problem>" (place is a JSON path such as /layers/1/wave).
bool ParseRecipe(const nlohmann::json& doc, Recipe& out, std::vector<std::string>& errors);

}  // namespace synth
