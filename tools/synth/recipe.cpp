/*
 * Turns a parsed JSON document into a Recipe and evaluates the envelopes it describes. ParseRecipe
 * reads the top-level fields, then hands each layer's reader to ReadLayer, which descends into
 * envelope, filter and partials. Problems gather in one shared error list while reading goes on
 * with fallback values, so one run can report several mistakes. Envelope::Length and Envelope::At
 * serve the rendering that follows and have to agree on when an envelope ends.
 */
#include "tools/synth/recipe.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "tools/synth/recipe_reader.hpp"

namespace synth {
namespace {

constexpr double kMaxSeconds = 10.0;
// A lower bound above zero keeps the frequency ratio in an exponential glide defined.
constexpr double kMinHz = 10.0;
constexpr double kMaxHz = 20000.0;

Envelope ReadEnvelope(RecipeReader& r) {
    Envelope e;
    std::string type = r.RequireChoice("type", {"exp", "adsr"});
    if (type == "exp") {
        r.Allow({"type", "attack", "decay"});
        e.kind = EnvelopeKind::Exponential;
        e.attack = r.Number("attack", 0.001, 0, kMaxSeconds);
        e.decay = r.RequireNumber("decay", 0.001, kMaxSeconds);
    } else {
        r.Allow({"type", "attack", "decay", "sustain", "hold", "release"});
        e.kind = EnvelopeKind::Adsr;
        e.attack = r.Number("attack", 0.001, 0, kMaxSeconds);
        e.decay = r.Number("decay", 0.05, 0, kMaxSeconds);
        e.sustain = r.Number("sustain", 0.5, 0, 1);
        e.hold = r.Number("hold", 0.1, 0, kMaxSeconds);
        e.release = r.Number("release", 0.1, 0, kMaxSeconds);
    }
    r.Finish();
    return e;
}

Filter ReadFilter(RecipeReader& r) {
    r.Allow({"type", "cutoff", "cutoff_end", "sweep_time", "q"});
    Filter f;
    std::string type = r.RequireChoice("type", {"lowpass", "highpass", "bandpass"});
    f.kind = type == "lowpass" ? FilterKind::Lowpass
             : type == "highpass" ? FilterKind::Highpass
                                  : FilterKind::Bandpass;
    f.cutoff = r.RequireNumber("cutoff", kMinHz, kMaxHz);
    // Without an end value both ends are equal and the cutoff stays put. A sweep time of 0 makes
    // the renderer stretch the sweep over the layer's sounding length.
    f.cutoffEnd = r.Number("cutoff_end", f.cutoff, kMinHz, kMaxHz);
    f.sweepTime = r.Number("sweep_time", 0, 0, kMaxSeconds);
    f.q = r.Number("q", 0.7071, 0.1, 30);
    r.Finish();
    return f;
}

void ReadPitch(RecipeReader& r, Layer& l) {
    l.freq = r.RequireNumber("freq", kMinHz, kMaxHz);
    l.freqEnd = r.Number("freq_end", l.freq, kMinHz, kMaxHz);
    l.sweepTime = r.Number("sweep_time", 0, 0, kMaxSeconds);
}

// The common fields are read first, then the branch for the source adds its own names to the
// allowed set. Finish has to come last: run earlier, it would report `color` or `freq` as unknown.
// A field that belongs to another source, such as `wave` on a noise layer, is therefore an error.
Layer ReadLayer(RecipeReader& r) {
    Layer l;
    r.Allow({"source", "start", "gain", "drive", "envelope", "filter"});
    std::string source = r.RequireChoice("source", {"noise", "tone", "thump", "ring"});
    l.start = r.Number("start", 0, 0, kMaxSeconds);
    l.gain = r.Number("gain", 1, 0, 100);
    l.drive = r.Number("drive", 0, 0, 50);
    if (auto env = r.Object("envelope", false)) l.envelope = ReadEnvelope(*env);
    if (auto filter = r.Object("filter", false)) l.filter = ReadFilter(*filter);

    if (source == "noise") {
        l.source = SourceKind::Noise;
        r.Allow({"color"});
        std::string c = r.Choice("color", "white", {"white", "pink", "brown"});
        l.color = c == "white" ? NoiseColor::White : c == "pink" ? NoiseColor::Pink : NoiseColor::Brown;
    } else if (source == "tone") {
        l.source = SourceKind::Tone;
        r.Allow({"wave", "freq", "freq_end", "sweep_time", "sweep"});
        std::string w = r.Choice("wave", "sine", {"sine", "square", "saw", "triangle"});
        l.wave = w == "sine" ? Waveform::Sine
                 : w == "square" ? Waveform::Square
                 : w == "saw" ? Waveform::Saw
                               : Waveform::Triangle;
        ReadPitch(r, l);
        l.linearSweep = r.Choice("sweep", "exp", {"exp", "linear"}) == "linear";
    } else if (source == "thump") {
        l.source = SourceKind::Thump;
        r.Allow({"freq", "freq_end", "sweep_time", "click"});
        ReadPitch(r, l);
        l.click = r.Number("click", 0, 0, 1);
    } else {
        l.source = SourceKind::Ring;
        r.Allow({"freq", "partials"});
        l.freq = r.RequireNumber("freq", kMinHz, kMaxHz);
        for (auto& p : r.ObjectArray("partials", true)) {
            p.Allow({"ratio", "gain", "decay"});
            Partial part;
            part.ratio = p.RequireNumber("ratio", 0.01, 100);
            part.gain = p.Number("gain", 1, 0, 100);
            part.decay = p.RequireNumber("decay", 0.001, kMaxSeconds);
            p.Finish();
            l.partials.push_back(part);
        }
        // A missing list has already been reported by ObjectArray, so only a present one that
        // yielded no reader gets this message.
        if (r.Has("partials") && l.partials.empty()) r.Error("partials", "a ring needs at least one partial");
    }
    r.Finish();
    return l;
}

}  // namespace

double Envelope::Length() const {
    switch (kind) {
        case EnvelopeKind::Gate: return std::numeric_limits<double>::infinity();
        // -60 dB after `decay`; keep going to -90 dB so the tail never cuts audibly.
        case EnvelopeKind::Exponential: return attack + decay * 1.5;
        case EnvelopeKind::Adsr: return attack + decay + hold + release;
    }
    return 0;
}

double Envelope::At(double t) const {
    if (t < 0) return 0;
    switch (kind) {
        case EnvelopeKind::Gate: return 1;
        case EnvelopeKind::Exponential: {
            if (t < attack) return t / attack;
            // With attack 0.002 and decay 0.4, t = 0.402 gives x = 1 and a level of 0.001. The cut
            // to zero at x = 1.5 matches Length.
            double x = (t - attack) / decay;  // 1.0 = -60 dB
            return x >= 1.5 ? 0 : std::pow(10.0, -3.0 * x);
        }
        // Each finished stage is subtracted from t, so every comparison is against the time within
        // the current stage. A stage of zero length fails its `<` test and is skipped, which also
        // avoids dividing by zero.
        case EnvelopeKind::Adsr: {
            if (t < attack) return t / attack;
            t -= attack;
            if (t < decay) return 1 - (1 - sustain) * (t / decay);
            t -= decay;
            if (t < hold) return sustain;
            t -= hold;
            if (t < release) return sustain * (1 - t / release);
            return 0;
        }
    }
    return 0;
}

// Success means that no new errors were added, as the list may already hold earlier ones. Layers
// are appended to `out`, so it should start empty; after a failure it may hold fallback values.
bool ParseRecipe(const nlohmann::json& doc, Recipe& out, std::vector<std::string>& errors) {
    size_t before = errors.size();
    if (!doc.is_object()) {
        errors.push_back("/: a recipe is a JSON object with \"duration\" and \"layers\"");
        return false;
    }
    RecipeReader r(doc, "", errors);
    r.Allow({"duration", "peak", "seed", "layers"});
    out.duration = r.RequireNumber("duration", 0.01, kMaxSeconds);
    out.peakDbfs = r.Number("peak", -12, -40, -1);
    out.seed = static_cast<uint64_t>(r.Number("seed", 1, 0, 4294967295.0));
    auto layers = r.ObjectArray("layers", true);
    // Checked only while nothing else has failed, so a list already reported as missing or
    // malformed does not draw a second complaint.
    if (r.Has("layers") && layers.empty() && errors.size() == before)
        r.Error("layers", "a recipe needs at least one layer");
    for (auto& l : layers) {
        out.layers.push_back(ReadLayer(l));
        if (out.layers.back().start >= out.duration && errors.size() == before)
            l.Error("start", "the layer starts after the clip has ended");
    }
    r.Finish();
    return errors.size() == before;
}

}  // namespace synth
