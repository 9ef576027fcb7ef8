#include "game/sandbox/selection_rectangle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/config/game_config.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {
constexpr float kMinBoxSize = 0.01f;
}  // namespace

void RectMultilSelectController::ReadFields(ry::FieldReader& f, RectMultilSelectController& c) {
    f.Ref("boxCollider2D", c.boxCollider2D);
    f.Ref("spriteRenderer", c.spriteRenderer);
}

void RectMultilSelectController::Awake() {
    if (!boxCollider2D) boxCollider2D = gameObject().GetComponent<ry::BoxCollider>();
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<ry::SpriteRenderer>();
    body_ = gameObject().GetComponent<ry::RigidBody>();
}

void RectMultilSelectController::OnEnable() {
    isIgnoreTrigger = false;
    totalObjectSelected = 0;
}

void RectMultilSelectController::OnDisable() { totalObjectSelected = 0; }

void RectMultilSelectController::FitColliderToSprite() {
    if (!boxCollider2D || !spriteRenderer) return;
    const ry::Vec2 size = spriteRenderer->size();
    // Box2D needs some area; a box this small catches nothing it should not.
    boxCollider2D->SetSize({std::max(std::fabs(size.x), kMinBoxSize), std::max(std::fabs(size.y), kMinBoxSize)});
    boxCollider2D->SetOffset({size.x * 0.5f, size.y * 0.5f});
    // A kinematic body standing still may fall asleep and stop reporting overlaps.
    if (body_) body_->WakeUp();
}

void RectMultilSelectController::Update() { FitColliderToSprite(); }

GameplayMgr* RectMultilSelectController::Sandbox() {
    return GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr;
}

ry::GameObject* RectMultilSelectController::ItemOf(ry::Collider& other) {
    ry::GameObject& go = other.hitObject();
    auto* item = go.GetComponentInParent<IGeneralObject>();
    if (!item) return nullptr;
    auto* component = dynamic_cast<ry::Component*>(item);
    return component ? &component->gameObject() : nullptr;
}

void RectMultilSelectController::OnTriggerEnter(ry::Collider& other) {
    if (isIgnoreTrigger) return;
    GameplayMgr* sandbox = Sandbox();
    ry::GameObject* item = ItemOf(other);
    // An item with several colliders joins once.
    if (!sandbox || !item || !sandbox->AddToSelection(*item)) return;
    ++totalObjectSelected;
    item->GetComponent<IGeneralObject>()->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
}

void RectMultilSelectController::OnTriggerExit(ry::Collider& other) {
    if (isIgnoreTrigger) return;
    GameplayMgr* sandbox = Sandbox();
    ry::GameObject* item = ItemOf(other);
    if (!sandbox || !item || !sandbox->RemoveFromSelection(*item)) return;
    --totalObjectSelected;
    item->GetComponent<IGeneralObject>()->HideHighLight();
}

}  // namespace game
