#pragma once
// Animation clips: keyframed properties of an animated object and its children,
// plus named events. The file format is described in docs/animation.md.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ry {

enum class AnimatedProperty : uint8_t {
    LocalPosition,   // [x, y]
    LocalPositionX,  // number
    LocalPositionY,
    LocalRotation,   // degrees CCW
    LocalScale,      // [x, y] or a number for both
    LocalScaleX,
    LocalScaleY,
    Color,       // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
    ColorAlpha,  // number 0..1, keeps r, g, b
    Sprite,      // sprite path (stepped)
    Active,      // bool (stepped)
};

// How the property is written in clip files ("localPosition", "color.a", ...).
std::string_view AnimatedPropertyName(AnimatedProperty p);
std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);
// Sprite and Active jump from key to key; the rest interpolate linearly.
bool IsSteppedProperty(AnimatedProperty p);

struct AnimationKey {
    float time = 0;                  // seconds from the clip's start
    std::array<float, 4> value{};    // numbers (bools as 0/1); unused entries 0
    std::string sprite;              // Sprite keys only
};

struct AnimationCurve {
    std::string path;  // child path from the animated object; "" = the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // ascending time, at least one

    // Index of the key in effect at `time` for stepped curves (the last key at
    // or before it; the first key before the first key's time).
    size_t StepKeyAt(float time) const;
    // Interpolated value at `time` (held flat before the first and after the last key).
    std::array<float, 4> ValueAt(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // ascending time
};

// All the states of one animator, as loaded from a clip file or a template.
struct AnimationClipSet {
    std::string file;  // where it came from, for messages
    std::vector<AnimationClip> clips;
    // Played when the animator is enabled; nullopt = the first clip, "" = none.
    std::optional<std::string> defaultState;

    const AnimationClip* Find(std::string_view name) const;
};

// Reads a clips array (the "clips" of a clip file, or inline in a template).
// Problems are appended to `errors` as "<file>: <json path>: <problem>" (no
// file part when `file` is empty) with `jsonPath` the array's place in the
// file; invalid clips are left out.
std::vector<AnimationClip> ParseAnimationClips(const nlohmann::json& clips, const std::string& file,
                                               const std::string& jsonPath, std::vector<std::string>& errors);

// Reads a whole clip file's text.
AnimationClipSet ParseAnimationClipSet(std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors);

// Clip files by resource path ("Weapons/bow" -> assets/templates/Weapons/bow.anim.json),
// each read once. A missing or broken file yields nullptr and its errors (the
// same errors on every later request).
class AnimationClipLibrary {
public:
    static AnimationClipLibrary& Get();

    std::shared_ptr<const AnimationClipSet> Load(std::string_view resourcePath, std::vector<std::string>* errors = nullptr);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::shared_ptr<const AnimationClipSet> set;
        std::vector<std::string> errors;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ry
