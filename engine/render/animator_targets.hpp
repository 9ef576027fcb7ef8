#pragma once
// How an animator reaches the colour and the sprite of an animated object
// without knowing which component draws it. A component that shows a colour or
// a sprite implements IColorTarget / ISpriteTarget; a type that cannot (or not
// yet) is reached through a hook registered here. SpriteRenderer has a hook
// built in.

#include <functional>
#include <string_view>

#include "engine/core/math.hpp"

namespace ry {

class GameObject;

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& c) = 0;
};

class ISpriteTarget {
public:
    virtual ~ISpriteTarget() = default;
    // A sprite path as sprite libraries take it ("UI/gold", "sheet,name").
    virtual void SetSpriteName(std::string_view name) = 0;
};

struct ColorTargetHook {
    // Each returns false when the object has nothing of theirs to colour.
    std::function<bool(GameObject&, Color&)> get;
    std::function<bool(GameObject&, const Color&)> set;
};
using SpriteTargetHook = std::function<bool(GameObject&, std::string_view)>;

class AnimationTargets {
public:
    static void AddColorHook(ColorTargetHook hook);
    static void AddSpriteHook(SpriteTargetHook hook);

    // The object's first component implementing the interface, else the first
    // hook that accepts the object. False when nothing on it takes a colour/sprite.
    static bool GetColor(GameObject& go, Color& out);
    static bool SetColor(GameObject& go, const Color& c);
    static bool SetSprite(GameObject& go, std::string_view spriteName);
};

}  // namespace ry
