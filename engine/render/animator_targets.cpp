/*
 * Reads and writes the colour or sprite of a game object through whichever component shows it.
 * Each call first looks for a component implementing the target interface, then walks the
 * registered hooks in order until one returns true. The hooks live in one process-wide set that
 * starts with the SpriteRenderer entries and is shared by all callers.
 */
#include "engine/render/animator_targets.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace ry {
namespace {

struct Hooks {
    std::vector<ColorTargetHook> color;
    std::vector<SpriteTargetHook> sprite;
};

// Sprite renderers are what most animated children are.
Hooks MakeBuiltInHooks() {
    // These entries go in first, so an object with a SpriteRenderer is answered here before hooks
    // added later are asked.
    Hooks h;
    h.color.push_back({[](GameObject& go, Color& out) {
                           auto* r = go.GetComponent<SpriteRenderer>();
                           if (r) out = r->color();
                           return r != nullptr;
                       },
                       [](GameObject& go, const Color& c) {
                           auto* r = go.GetComponent<SpriteRenderer>();
                           if (r) r->SetColor(c);
                           return r != nullptr;
                       }});
    h.sprite.push_back([](GameObject& go, std::string_view name) {
        auto* r = go.GetComponent<SpriteRenderer>();
        if (r) r->SetSprite(SpriteLibrary::Get().LoadSprite(name));
        return r != nullptr;
    });
    return h;
}

Hooks& AllHooks() {
    // Built on first use, so hooks may be added even during another file's static initialisation.
    static Hooks hooks = MakeBuiltInHooks();
    return hooks;
}

}  // namespace

void AnimationTargets::AddColorHook(ColorTargetHook hook) { AllHooks().color.push_back(std::move(hook)); }
void AnimationTargets::AddSpriteHook(SpriteTargetHook hook) { AllHooks().sprite.push_back(std::move(hook)); }

bool AnimationTargets::GetColor(GameObject& go, Color& out) {
    if (auto* t = go.GetComponent<IColorTarget>()) {
        out = t->GetColor();
        return true;
    }
    // A hook may supply only one of its two functions; an empty one is skipped, since calling it
    // would throw.
    for (auto& h : AllHooks().color)
        if (h.get && h.get(go, out)) return true;
    return false;
}

bool AnimationTargets::SetColor(GameObject& go, const Color& c) {
    if (auto* t = go.GetComponent<IColorTarget>()) {
        t->SetColor(c);
        return true;
    }
    for (auto& h : AllHooks().color)
        if (h.set && h.set(go, c)) return true;
    return false;
}

bool AnimationTargets::SetSprite(GameObject& go, std::string_view spriteName) {
    if (auto* t = go.GetComponent<ISpriteTarget>()) {
        t->SetSpriteName(spriteName);
        return true;
    }
    for (auto& h : AllHooks().sprite)
        if (h(go, spriteName)) return true;
    return false;
}

}  // namespace ry
