/*
 * Reads animation clips from JSON, samples their curves at a given time and caches loaded sets by
 * resource path. AnimationClipLibrary::Load finds and reads the file, ParseAnimationClipSet
 * handles the root object, and ClipReader descends through clips, curves, keys and values.
 * Problems are collected as text in one shared error list instead of being thrown, so one run can
 * report many of them. Each level compares the error count before and after to decide whether its
 * own result is usable. Sampling relies on what parsing enforces: keys in time order, and at least
 * one key in each curve.
 */
#include "engine/render/animator_clip.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/resources/asset_paths.hpp"
#include "engine/resources/file_text.hpp"
#include "engine/resources/json_parse.hpp"
#include "engine/resources/json_text.hpp"

namespace ry {

// --- properties ----------------------------------------------------------------------

namespace {

struct PropertyInfo {
    AnimatedProperty property;
    std::string_view name;
};

// The single table behind both name lookups and the list shown in error messages. A property
// missing here could not be named in a clip file.
constexpr PropertyInfo kProperties[] = {
    {AnimatedProperty::LocalPosition, "localPosition"},
    {AnimatedProperty::LocalPositionX, "localPosition.x"},
    {AnimatedProperty::LocalPositionY, "localPosition.y"},
    {AnimatedProperty::LocalRotation, "localRotation"},
    {AnimatedProperty::LocalScale, "localScale"},
    {AnimatedProperty::LocalScaleX, "localScale.x"},
    {AnimatedProperty::LocalScaleY, "localScale.y"},
    {AnimatedProperty::Color, "color"},
    {AnimatedProperty::ColorAlpha, "color.a"},
    {AnimatedProperty::Sprite, "sprite"},
    {AnimatedProperty::Active, "active"},
};

}  // namespace

std::string_view AnimatedPropertyName(AnimatedProperty p) {
    for (const PropertyInfo& info : kProperties)
        if (info.property == p) return info.name;
    // Reached only for a value that has no row in the table.
    return "?";
}

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
    for (const PropertyInfo& info : kProperties)
        if (info.name == name) return info.property;
    return std::nullopt;
}

bool IsSteppedProperty(AnimatedProperty p) { return p == AnimatedProperty::Sprite || p == AnimatedProperty::Active; }

// --- sampling ---------------------------------------------------------------------------

size_t AnimationCurve::StepKeyAt(float time) const {
    // upper_bound finds the first key later than time, so a key exactly at time already counts as
    // reached. With keys at 0, 1 and 2 s, time 1 gives index 1. Times before the first key give
    // index 0. Of several keys at the same time, the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

std::array<float, 4> AnimationCurve::ValueAt(float time) const {
    if (keys.empty()) return {};
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    // Outside the keyed range the curve holds its end values: the first key's value before it
    // starts, the last key's after it ends.
    if (it == keys.begin()) return keys.front().value;
    if (it == keys.end() || IsSteppedProperty(property)) return std::prev(it)->value;
    const AnimationKey& a = *std::prev(it);
    const AnimationKey& b = *it;
    const float span = b.time - a.time;
    // f is the share of the way from a to b. With 10 at 1 s and 20 at 3 s, time 1.5 gives f = 0.25
    // and the value 12.5.
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

// The pointer leads into the clips vector, so it holds only while the set lives and its clips are
// not added to or removed. If names repeat, the first match is returned.
const AnimationClip* AnimationClipSet::Find(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// --- parsing -------------------------------------------------------------------------------

namespace {

using nlohmann::json;

// Collects "<file>: <json path>: <problem>" lines.
class ClipReader {
public:
    // Both arguments are kept as references, so they must outlive the reader.
    ClipReader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void Error(const std::string& path, std::string_view problem) {
        // An empty file name drops the prefix, leaving just the JSON path and the problem.
        errors_.push_back((file_.empty() ? std::string() : file_ + ": ") + path + ": " + std::string(problem));
    }
    size_t errorCount() const { return errors_.size(); }

    bool Number(const json& j, const std::string& path, float& out) {
        if (!j.is_number()) {
            Error(path, "must be a number");
            return false;
        }
        if (!ReadFloat(j, out)) {
            Error(path, "is out of range (beyond what a float holds)");
            return false;
        }
        return true;
    }

    std::optional<AnimationClip> Clip(const json& j, const std::string& path) {
        // Parsing goes on after most errors so that the author sees them together. This count
        // tells at the end whether any of them belong to this clip.
        const size_t before = errorCount();
        if (!j.is_object()) {
            Error(path, "a clip must be an object");
            return std::nullopt;
        }
        AnimationClip clip;
        // The tests run left to right: the iterator is compared with end before it is used, and
        // the type is checked before the string is read.
        if (auto it = j.find("name"); it == j.end() || !it->is_string() || it->get<std::string>().empty())
            Error(path + "/name", "required: the state's name as a non-empty string");
        else
            clip.name = it->get<std::string>();
        if (auto it = j.find("loop"); it != j.end()) {
            if (it->is_boolean()) clip.loop = it->get<bool>();
            else Error(path + "/loop", "must be true or false");
        }
        float lastTime = 0;
        if (auto it = j.find("curves"); it != j.end()) {
            if (!it->is_array()) {
                Error(path + "/curves", "must be an array");
            } else {
                for (size_t i = 0; i < it->size(); ++i) {
                    if (auto c = Curve((*it)[i], path + "/curves/" + std::to_string(i))) {
                        // Curve returns only curves that have keys in time order, so back() exists
                        // and is the latest key.
                        lastTime = std::max(lastTime, c->keys.back().time);
                        clip.curves.push_back(std::move(*c));
                    }
                }
            }
        }
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array()) {
                Error(path + "/events", "must be an array");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    if (auto e = Event((*it)[i], path + "/events/" + std::to_string(i))) {
                        lastTime = std::max(lastTime, e->time);
                        clip.events.push_back(std::move(*e));
                    }
            }
        }
        // Animator stops its event walk at the first event past its range, so order matters here.
        // The stable sort keeps events at the same time in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

        if (auto it = j.find("length"); it != j.end()) {
            if (Number(*it, path + "/length", clip.length)) {
                // The small margin forgives rounding: length 0.99995 with a key at 1.0 passes,
                // while length 0.9 is reported.
                if (clip.length < 0) Error(path + "/length", "must not be negative");
                else if (lastTime > clip.length + 1e-4f)
                    Error(path + "/length", "is shorter than a key or event at " + std::to_string(lastTime) + " s");
            }
        } else {
            // Events count as well: keys ending at 0.5 s and an event at 0.8 s give a length of
            // 0.8. With neither, the length is 0.
            clip.length = lastTime;  // ends with its last key
        }
        // Animator divides the elapsed time by the length to count loops, so a looping clip of
        // length 0 can't be allowed.
        if (clip.loop && clip.length <= 0) Error(path + "/length", "a looping clip needs a length above 0");
        if (errorCount() != before) return std::nullopt;
        return clip;
    }

private:
    std::optional<AnimationCurve> Curve(const json& j, const std::string& path) {
        const size_t before = errorCount();
        if (!j.is_object()) {
            Error(path, "a curve must be an object");
            return std::nullopt;
        }
        AnimationCurve curve;
        if (auto it = j.find("path"); it != j.end()) {
            if (it->is_string()) curve.path = it->get<std::string>();
            else Error(path + "/path", "must be a string (child path, \"\" for the animated object)");
        }
        // Animator takes an empty path as the animated object itself, so "." is reduced to that
        // one form.
        if (curve.path == ".") curve.path.clear();
        // The property has to be known before the keys are read, because it decides what shape
        // their values take. Without it the curve is given up at once.
        auto prop = j.find("property");
        if (prop == j.end() || !prop->is_string()) {
            Error(path + "/property", "required: one of " + PropertyList());
            return std::nullopt;
        }
        auto p = AnimatedPropertyFromName(prop->get<std::string>());
        if (!p) {
            Error(path + "/property", "unknown property \"" + prop->get<std::string>() + "\"; expected one of " +
                                          PropertyList());
            return std::nullopt;
        }
        curve.property = *p;
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array() || keys->empty()) {
            Error(path + "/keys", "required: a non-empty array of {\"t\", \"value\"}");
            return std::nullopt;
        }
        for (size_t i = 0; i < keys->size(); ++i) {
            const std::string kp = path + "/keys/" + std::to_string(i);
            AnimationKey key;
            // A bad key is skipped but the rest are still checked. The error it left makes the
            // whole curve fail below, so no curve is returned with a gap in it.
            if (!Key((*keys)[i], kp, curve.property, key)) continue;
            // Equal times are allowed and make an instant jump: sampling at that moment takes the
            // later key of the two.
            if (!curve.keys.empty() && key.time < curve.keys.back().time)
                Error(kp + "/t", "keys must be in time order");
            curve.keys.push_back(std::move(key));
        }
        if (errorCount() != before || curve.keys.empty()) return std::nullopt;
        return curve;
    }

    bool Key(const json& j, const std::string& path, AnimatedProperty property, AnimationKey& key) {
        if (!j.is_object()) {
            Error(path, "a key must be an object {\"t\", \"value\"}");
            return false;
        }
        auto t = j.find("t");
        if (t == j.end()) {
            Error(path + "/t", "required: the key's time in seconds");
            return false;
        }
        if (!Number(*t, path + "/t", key.time)) return false;
        if (key.time < 0) {
            Error(path + "/t", "must not be negative");
            return false;
        }
        auto v = j.find("value");
        if (v == j.end()) {
            Error(path + "/value", "required");
            return false;
        }
        return Value(*v, path + "/value", property, key);
    }

    // Stores the value in the slots that Animator::ApplyCurve reads for the same property: x and y
    // in 0 and 1, colour in 0 to 3, and single numbers and the active flag in 0. Sprites use
    // key.sprite instead. The two switches must agree.
    bool Value(const json& v, const std::string& path, AnimatedProperty property, AnimationKey& key) {
        switch (property) {
            case AnimatedProperty::LocalPosition:
                return Floats(v, path, 2, 2, key.value, "[x, y]");
            case AnimatedProperty::LocalScale:
                // One number scales both axes alike, so 2 means the same as [2, 2].
                if (v.is_number()) {
                    if (!Number(v, path, key.value[0])) return false;
                    key.value[1] = key.value[0];
                    return true;
                }
                return Floats(v, path, 2, 2, key.value, "[x, y] or a number");
            case AnimatedProperty::Color:
                if (v.is_string()) return Hex(v.get<std::string>(), path, key.value);
                // Alpha is set before the array is read, so [r, g, b] comes out opaque and a
                // fourth element replaces the 1.
                key.value[3] = 1;
                return Floats(v, path, 3, 4, key.value, "[r, g, b, a] in 0..1 or \"#rrggbbaa\"");
            case AnimatedProperty::Sprite:
                if (!v.is_string()) {
                    Error(path, "must be a sprite path string");
                    return false;
                }
                // The path is taken as written; whether such a sprite exists is not checked while
                // parsing.
                key.sprite = v.get<std::string>();
                return true;
            case AnimatedProperty::Active:
                if (!v.is_boolean()) {
                    Error(path, "must be true or false");
                    return false;
                }
                // The flag travels as a float in the first slot, and ApplyCurve treats anything
                // other than 0 as active.
                key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
                return true;
            // What remains are the properties with one number: the single axes, rotation and
            // alpha.
            default:
                return Number(v, path, key.value[0]);
        }
    }

    bool Floats(const json& v, const std::string& path, size_t minCount, size_t maxCount,
                std::array<float, 4>& out, std::string_view shape) {
        // maxCount must not exceed 4, the size of out. Checking the count first keeps the loop
        // below inside the array.
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
            Error(path, "must be " + std::string(shape));
            return false;
        }
        for (size_t i = 0; i < v.size(); ++i)
            if (!Number(v[i], path + "/" + std::to_string(i), out[i])) return false;
        return true;
    }

    bool Hex(const std::string& s, const std::string& path, std::array<float, 4>& out) {
        // Seven characters are # with three colour pairs, nine add an alpha pair. The cast to
        // unsigned char matters because isxdigit is undefined for negative char values.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!ok) {
            Error(path, "colour string must be \"#rrggbb\" or \"#rrggbbaa\"");
            return false;
        }
        out[3] = 1;
        // Each turn reads two hex digits after the #. "#ff8000" gives 1, 128/255 (about 0.5) and
        // 0; the loop ends before a fourth pair, so alpha keeps the 1 set above.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
            out[i] = static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.0f;
        return true;
    }

    // Stops at the first problem, unlike Clip, so a faulty event gives a single error line.
    std::optional<AnimationEvent> Event(const json& j, const std::string& path) {
        if (!j.is_object()) {
            Error(path, "an event must be an object {\"t\", \"name\"}");
            return std::nullopt;
        }
        AnimationEvent e;
        auto t = j.find("t");
        if (t == j.end()) {
            Error(path + "/t", "required: the event's time in seconds");
            return std::nullopt;
        }
        if (!Number(*t, path + "/t", e.time)) return std::nullopt;
        if (e.time < 0) {
            Error(path + "/t", "must not be negative");
            return std::nullopt;
        }
        auto n = j.find("name");
        if (n == j.end() || !n->is_string() || n->get<std::string>().empty()) {
            Error(path + "/name", "required: the event's name as a non-empty string");
            return std::nullopt;
        }
        e.name = n->get<std::string>();
        return e;
    }

    static std::string PropertyList() {
        std::string s;
        for (const PropertyInfo& info : kProperties) {
            if (!s.empty()) s += ", ";
            s += info.name;
        }
        return s;
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
};

}  // namespace

// jsonPath says where the array sits in its document, so error paths stay right when clips are
// nested elsewhere. Faulty clips are left out and the others are still returned; callers must look
// at errors to know whether the result is complete.
std::vector<AnimationClip> ParseAnimationClips(const json& clips, const std::string& file, const std::string& jsonPath,
                                               std::vector<std::string>& errors) {
    ClipReader reader(file, errors);
    std::vector<AnimationClip> out;
    if (!clips.is_array()) {
        reader.Error(jsonPath, "must be an array of clips");
        return out;
    }
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::string path = jsonPath + "/" + std::to_string(i);
        auto clip = reader.Clip(clips[i], path);
        if (!clip) continue;
        // Names identify states, so the first clip keeps the name and later ones are dropped. Only
        // clips that parsed are compared.
        bool duplicate = std::any_of(out.begin(), out.end(), [&](const AnimationClip& c) { return c.name == clip->name; });
        if (duplicate) {
            reader.Error(path + "/name", "another clip is already called \"" + clip->name + "\"");
            continue;
        }
        out.push_back(std::move(*clip));
    }
    return out;
}

// Returns whatever could be read, which may be a partial or empty set. An unchanged errors list is
// the sign of success.
AnimationClipSet ParseAnimationClipSet(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    AnimationClipSet set;
    set.file = file;
    JsonParseError error;
    std::optional<json> parsed = ParseJson(text, JsonComments::Allowed, &error);  // like templates
    if (!parsed) {
        errors.push_back(file + ": not valid JSON: " + error.Text());
        return set;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        errors.push_back(file + ": (root): must be an object with \"clips\"");
        return set;
    }
    auto clips = root.find("clips");
    if (clips == root.end()) {
        errors.push_back(file + ": /clips: required");
        return set;
    }
    set.clips = ParseAnimationClips(*clips, file, "/clips", errors);
    if (auto d = root.find("defaultState"); d != root.end()) {
        if (!d->is_string()) {
            errors.push_back(file + ": /defaultState: must be a state name string");
        } else {
            set.defaultState = d->get<std::string>();
            // An empty name is accepted and means that no state starts by itself. The search sees
            // only clips that parsed, so a default naming a faulty clip is reported as well.
            if (!set.defaultState->empty() && !set.Find(*set.defaultState))
                errors.push_back(file + ": /defaultState: no clip is called \"" + *set.defaultState + "\"");
        }
    }
    return set;
}

// --- library ---------------------------------------------------------------------------------

AnimationClipLibrary& AnimationClipLibrary::Get() {
    // Built on the first call and shared from then on, so all callers use one cache.
    static AnimationClipLibrary library;
    return library;
}

std::shared_ptr<const AnimationClipSet> AnimationClipLibrary::Load(std::string_view resourcePath,
                                                                   std::vector<std::string>* errors) {
    auto it = entries_.find(resourcePath);
    // Failures are cached like successes: a path that failed once keeps its errors and is not read
    // again.
    if (it == entries_.end()) {
        Entry entry;
        const std::string relative = "templates/" + std::string(resourcePath) + ".anim.json";
        // The path is checked before any file is looked for, so a rejected one never reaches the
        // file lookup.
        if (!IsSafeResourcePath(resourcePath)) {
            entry.errors.push_back(relative + ": not a valid resource path");
        } else if (auto file = FindAssetFile(relative); !file) {
            entry.errors.push_back(relative + ": clip file not found");
        } else {
            std::optional<std::string> text = ReadFileText(*file);
            if (!text) {
                entry.errors.push_back(*file + ": cannot be read");
            } else {
                auto set = std::make_shared<AnimationClipSet>(ParseAnimationClipSet(*text, *file, entry.errors));
                // One error is enough to withhold the set, so a partly parsed file is never handed
                // out and Load returns null.
                if (entry.errors.empty()) entry.set = std::move(set);
            }
        }
        it = entries_.emplace(std::string(resourcePath), std::move(entry)).first;
    }
    // Errors are appended on every call, cached or not, and whatever the caller's list already
    // holds stays in it.
    if (errors) errors->insert(errors->end(), it->second.errors.begin(), it->second.errors.end());
    // Callers with the same path share one set, which is why it is const and Animator::AddClip
    // works on a copy.
    return it->second.set;
}

}  // namespace ry
