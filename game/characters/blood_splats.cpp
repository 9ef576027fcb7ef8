/*
 * Keeps a short list of pooled splat objects that ride on a body part. Spawning, hiding and
 * releasing each begin by dropping dead entries, so the code after that can dereference the list
 * unchecked. A new splat gets its art before it is placed; at the cap an old one is only placed
 * again.
 */
#include "game/characters/blood_splats.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/core/simple_pool.hpp"

namespace game {

namespace {

// Above the flesh (order + 0), its ice and clothes (+ 1) and accessories (+ 2).
constexpr int kOrderAbovePart = 3;

// Each splat lies at its own angle, so three of them never look stamped.
void Place(ry::GameObject& splat, ry::GameObject& part, ry::Vec2 local) {
    if (splat.parent() != &part) splat.SetParent(&part, false);
    splat.SetLocalPosition(local);
    splat.SetLocalRotation(ry::Random::Range(0.0f, 360.0f));
    const auto* partSprite = part.GetComponent<ry::SpriteRenderer>();
    if (auto* sprite = splat.GetComponent<ry::SpriteRenderer>(); sprite && partSprite) {
        sprite->SetSortingLayer(partSprite->sortingLayer());
        // Taken at placement: a part at order 5 puts its splat at 8, and a later change of the
        // part's order does not reach it.
        sprite->SetSortingOrder(partSprite->sortingOrder() + kOrderAbovePart);
    }
}

}  // namespace

void BloodSplats::ForgetDestroyed() {
    std::erase_if(splats_, [](const ry::Ref<ry::GameObject>& s) { return !s || s->IsBeingDestroyed(); });
}

void BloodSplats::SpawnAt(ry::GameObject& part, ry::Vec2 local, const ry::Template* splatTemplate) {
    ForgetDestroyed();
    if (splats_.size() >= kMaxPerPart) {
        // The moved splat keeps its art, and stays hidden if it was hidden.
        const int pick = ry::Random::Range(0, static_cast<int>(splats_.size()));
        Place(*splats_[static_cast<size_t>(pick)], part, local);
        return;
    }
    ry::GameObject* splat = SimplePool::Spawn(splatTemplate, part.TransformPoint(local), 0);
    if (!splat) return;
    if (auto* sprite = splat->GetComponent<ry::SpriteRenderer>()) {
        const auto pick = static_cast<size_t>(ry::Random::Range(0, static_cast<int>(art_.size())));
        const ry::Sprite art = ry::SpriteLibrary::Get().LoadSprite(art_[pick]);
        if (art.valid()) sprite->SetSprite(art);
    }
    Place(*splat, part, local);
    splats_.emplace_back(splat);
}

void BloodSplats::SetShown(bool shown) {
    ForgetDestroyed();
    for (const auto& s : splats_) s->SetActive(shown);
}

void BloodSplats::Release() {
    ForgetDestroyed();
    for (const auto& s : splats_) {
        // Detached first, so a splat back in the pool no longer hangs on this part.
        s->SetParent(nullptr);
        SimplePool::Despawn(s.Get());
    }
    // Without this, a later SetShown would switch splats already given back.
    splats_.clear();
}

}  // namespace game
