// Template fields of the effect components.
//
// "ParticleEmitter" (every field optional; ranges are a number or [min, max]):
//   duration, loop, playOnAwake, maxParticles, simulationSpace ("local"|"world"),
//   rateOverTime, bursts [{"time", "count"}], shape ("point"|"circle"|"cone"),
//   radius, angle, startLifetime, startSpeed, startSize, startSizeYMultiplier,
//   startRotation, angularVelocity, startColor, gravityModifier, drag,
//   colorOverLifetime, fadeFrom, fadeTo, endSizeMultiplier,
//   collision, collisionMask (a number or [layer names]), collisionMode
//   ("kill"|"bounce"), bounciness, bounceFriction, sprite, sortingLayer, sortingOrder.
//
// "Animator": clips (a clip file's resource path, or an inline clips array),
//   defaultState, speed, keepStateOnDisable, unscaledTime.

#include "engine/render/render_effect_components.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/animator.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/json_text.hpp"
#include "engine/resources/layer_names.hpp"

namespace ry {
namespace {

using nlohmann::json;

// A lone number becomes a constant range with min == max, which Sample returns without drawing a
// random value; a pair such as [0.5, 2] becomes min 0.5 and max 2. An absent field returns def
// silently, while a value of neither form is reported and also falls back to def.
RandomRange ReadRange(FieldReader& f, std::string_view key, RandomRange def) {
    const json* v = f.Raw(key);
    if (!v) return def;
    if (float one = 0; ReadFloat(*v, one)) return RandomRange(one);
    if (Vec2 range; ReadVec2(*v, range)) {
        RandomRange r(range.x, range.y);
        // Equal ends pass this check: [2, 2] means the constant 2.
        if (r.min > r.max) f.Error(key, "range [min, max] has min above max");
        return r;
    }
    f.Error(key, "expected a number or [min, max]");
    return def;
}

// `names` maps the accepted strings to values; the first entry is the default.
template <class E, size_t N>
E ReadChoice(FieldReader& f, std::string_view key, const std::pair<std::string_view, E> (&names)[N]) {
    // An absent field takes the first table entry, not the value already in the settings, so each
    // table must lead with the ParticleSettings default. That is why "cone" comes first in kShapes
    // although Point is the first enumerator.
    if (!f.Has(key)) return names[0].second;
    const std::string s = f.String(key, names[0].first);
    // Filled while the search fails, so when the loop runs out it lists every accepted name for
    // the error message. The comparison is exact, so "Cone" does not match "cone".
    std::string expected;
    for (const auto& [name, value] : names) {
        if (name == s) return value;
        expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    f.Error(key, "unknown value \"" + s + "\"; expected one of " + expected);
    return names[0].second;
}

// Accepts a ready-made bit mask or an array of layer names, each of which sets the bit of its
// layer index: names resolving to layers 0 and 3 give 1 + 8 = 9. An empty array gives 0, a mask
// with no layer in it, unlike an absent field, which keeps def.
uint32_t ReadLayerMask(FieldReader& f, std::string_view key, uint32_t def) {
    const json* v = f.Raw(key);
    if (!v) return def;
    // The range is tested on 64 bits before narrowing; otherwise 4294967296 would wrap to 0 and
    // pass as an empty mask.
    if (v->is_number_unsigned() && v->get<uint64_t>() <= 0xFFFFFFFFull) return v->get<uint32_t>();
    // Negative numbers are not stored as unsigned, so -1 needs its own test. Other negative
    // numbers fall through to the error below.
    if (v->is_number_integer() && v->get<int64_t>() == -1) return 0xFFFFFFFFu;  // "everything"
    if (!v->is_array()) {
        f.Error(key, "expected a layer mask number or an array of layer names");
        return def;
    }
    uint32_t mask = 0;
    for (size_t i = 0; i < v->size(); ++i) {
        const json& item = (*v)[i];
        std::optional<int> layer = item.is_string() ? ResolveLayerName(item.get<std::string>()) : std::nullopt;
        // The upper bound also protects the shift below: shifting a 32-bit value by 32 or more is
        // undefined.
        if (!layer || *layer < 0 || *layer > 31) {
            f.Error(key, "item " + std::to_string(i) + ": not a layer name" +
                             (item.is_string() ? " (\"" + item.get<std::string>() + "\")" : std::string()));
            // A bad name costs only its own bit; the remaining items still count, and each bad one
            // gets its own error.
            continue;
        }
        // The literal is unsigned so that layer 31 can set the top bit. A name listed twice
        // changes nothing.
        mask |= 1u << *layer;
    }
    return mask;
}

// Appends the valid bursts to `out` in file order, without sorting them by time. An invalid item
// is reported with its index and skipped.
void ReadBursts(FieldReader& f, std::vector<ParticleBurst>& out) {
    const json* v = f.Raw("bursts");
    if (!v) return;
    if (!v->is_array()) {
        f.Error("bursts", "expected an array of {\"time\", \"count\"}");
        return;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const json& b = (*v)[i];
        // For an item that is not an object both iterators are merely b.end(); the chain of checks
        // below stops at is_object before it can dereference them.
        auto time = b.is_object() ? b.find("time") : b.end();
        auto count = b.is_object() ? b.find("count") : b.end();
        float seconds = 0;
        // The order of the checks matters, since each one makes the next safe to evaluate. A count
        // written as 3.0 is a floating-point number and is rejected, and the INT32_MAX limit keeps
        // the later cast to int lossless.
        const bool ok = b.is_object() && time != b.end() && ReadFloat(*time, seconds) && count != b.end() &&
                        count->is_number_integer() && count->get<int64_t>() >= 0 &&
                        count->get<int64_t>() <= INT32_MAX;
        if (!ok) {
            f.Error("bursts", "item " + std::to_string(i) + ": expected {\"time\": seconds, \"count\": whole number >= 0}");
            continue;
        }
        out.push_back({seconds, static_cast<int>(count->get<int64_t>())});
    }
}

// The component is added first so that its freshly constructed settings can serve as the fallback
// for most fields. Errors go to the reader without stopping the build, so one pass can report
// several bad fields.
Component* BuildParticleEmitter(FieldReader& f, GameObject& go) {
    auto* e = go.AddComponent<ParticleEmitter>();
    ParticleSettings& s = e->settings;
    s.duration = f.Float("duration", s.duration);
    if (s.duration <= 0) f.Error("duration", "must be above 0");
    s.loop = f.Bool("loop", s.loop);
    s.playOnAwake = f.Bool("playOnAwake", s.playOnAwake);
    s.maxParticles = f.Int("maxParticles", s.maxParticles);
    if (s.maxParticles < 0) f.Error("maxParticles", "must not be negative");
    static constexpr std::pair<std::string_view, SimulationSpace> kSpaces[] = {
        {"local", SimulationSpace::Local}, {"world", SimulationSpace::World}};
    s.simulationSpace = ReadChoice(f, "simulationSpace", kSpaces);

    s.rateOverTime = f.Float("rateOverTime", s.rateOverTime);
    ReadBursts(f, s.bursts);
    static constexpr std::pair<std::string_view, EmissionShape> kShapes[] = {
        {"cone", EmissionShape::Cone}, {"point", EmissionShape::Point}, {"circle", EmissionShape::Circle}};
    s.shape = ReadChoice(f, "shape", kShapes);
    s.radius = f.Float("radius", s.radius);
    s.angle = f.Float("angle", s.angle);

    s.startLifetime = ReadRange(f, "startLifetime", s.startLifetime);
    s.startSpeed = ReadRange(f, "startSpeed", s.startSpeed);
    s.startSize = ReadRange(f, "startSize", s.startSize);
    s.startSizeYMultiplier = f.Float("startSizeYMultiplier", s.startSizeYMultiplier);
    s.startRotation = ReadRange(f, "startRotation", s.startRotation);
    s.angularVelocity = ReadRange(f, "angularVelocity", s.angularVelocity);
    s.startColor = f.Colour("startColor", s.startColor);
    s.gravityModifier = f.Float("gravityModifier", s.gravityModifier);
    s.drag = f.Float("drag", s.drag);

    s.colorOverLifetime = f.Bool("colorOverLifetime", s.colorOverLifetime);
    // Both fade colours are read even with colorOverLifetime off, so code that switches it on
    // later finds the authored values.
    s.fadeFrom = f.Colour("fadeFrom", s.fadeFrom);
    s.fadeTo = f.Colour("fadeTo", s.fadeTo);
    s.endSizeMultiplier = f.Float("endSizeMultiplier", s.endSizeMultiplier);

    s.collision = f.Bool("collision", s.collision);
    s.collisionMask = ReadLayerMask(f, "collisionMask", s.collisionMask);
    static constexpr std::pair<std::string_view, ParticleCollisionMode> kModes[] = {
        {"kill", ParticleCollisionMode::Kill}, {"bounce", ParticleCollisionMode::Bounce}};
    s.collisionMode = ReadChoice(f, "collisionMode", kModes);
    s.bounciness = f.Float("bounciness", s.bounciness);
    s.bounceFriction = f.Float("bounceFriction", s.bounceFriction);

    s.sprite = f.String("sprite");
    // Without this field the emitter stays on layer 0, the backmost, where RenderComponent starts.
    if (f.Has("sortingLayer")) ReadSortingLayer(f, *e);
    e->SetSortingOrder(f.Int("sortingOrder", 0));
    return e;
}

// Returns null when the field is absent or of the wrong type. A string goes through the clip
// library, while an array is parsed into a new set made for this component alone.
std::shared_ptr<const AnimationClipSet> ReadClips(FieldReader& f) {
    const json* v = f.Raw("clips");
    if (!v) return nullptr;
    std::vector<std::string> errors;
    std::shared_ptr<const AnimationClipSet> set;
    if (v->is_string()) {
        set = AnimationClipLibrary::Get().Load(v->get<std::string>(), &errors);
    } else if (v->is_array()) {
        // Paths inside the array, after the field's own place in the template.
        auto inlineSet = std::make_shared<AnimationClipSet>();
        inlineSet->file = f.file();
        inlineSet->clips = ParseAnimationClips(*v, "", "", errors);
        set = std::move(inlineSet);
    } else {
        f.Error("clips", "expected a clip file's resource path or an array of clips");
        return nullptr;
    }
    // Both branches collect their messages in `errors`, reported here under the one field. Errors
    // do not discard the set: whatever was loaded or parsed is still returned.
    for (const std::string& e : errors) f.Error("clips", e);
    return set;
}

Component* BuildAnimator(FieldReader& f, GameObject& go) {
    auto* a = go.AddComponent<Animator>();
    a->keepStateOnDisable = f.Bool("keepStateOnDisable", false);
    a->unscaledTime = f.Bool("unscaledTime", false);
    a->SetSpeed(f.Float("speed", 1.0f));
    if (f.Has("defaultState")) a->SetDefaultState(f.String("defaultState"));
    auto clips = ReadClips(f);
    // Read back from the animator, so the check below tests the name it actually holds.
    const std::string state = a->DefaultState();
    // Only an authored, non-empty name is checked, and only when there are clips, so a failed clip
    // load does not add a second error about the state. This must precede the SetClips call, whose
    // move can leave `clips` null.
    if (clips && f.Has("defaultState") && !state.empty() && !clips->Find(state))
        f.Error("defaultState", "no clip is called \"" + state + "\"");
    a->SetClips(std::move(clips));
    return a;
}

}  // namespace

// The strings are the type names that templates use, so renaming one breaks the templates that
// mention it.
void RegisterRenderEffectComponents(ComponentRegistry& registry) {
    registry.Register("ParticleEmitter", BuildParticleEmitter);
    registry.Register("Animator", BuildAnimator);
}

}  // namespace ry
