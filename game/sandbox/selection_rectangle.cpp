/*
 * Turns trigger contacts between the rectangle's box and item colliders into changes of the
 * sandbox's multi-selection. Update refits the box to the sprite, a contact is mapped to an item
 * or its vehicle, and inside_ counts colliders per item so that only the first one in and the last
 * one out reach the sandbox. Enabling starts with empty counts and contacts switched on.
 */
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
#include "game/objects/i_vehicle_part.hpp"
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
    inside_.clear();
}

void RectMultilSelectController::OnDisable() {
    totalObjectSelected = 0;
    inside_.clear();
}

void RectMultilSelectController::FitColliderToSprite() {
    if (!boxCollider2D || !spriteRenderer) return;
    const ry::Vec2 size = spriteRenderer->size();
    // Box2D needs some area; a box this small catches nothing it should not.
    boxCollider2D->SetSize({std::max(std::fabs(size.x), kMinBoxSize), std::max(std::fabs(size.y), kMinBoxSize)});
    // The offset keeps the sign that the size drops, so the box follows a rectangle dragged left
    // or down: a sprite size of (-4, 2) gives a 4 by 2 box centred at (-2, 1).
    boxCollider2D->SetOffset({size.x * 0.5f, size.y * 0.5f});
    // A kinematic body standing still may fall asleep and stop reporting overlaps.
    if (body_) body_->WakeUp();
}

void RectMultilSelectController::Update() { FitColliderToSprite(); }

GameplayMgr* RectMultilSelectController::Sandbox() {
    return GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr;
}

ry::GameObject* RectMultilSelectController::SelectionOf(ry::Collider& other) {
    ry::GameObject& go = other.hitObject();
    auto* item = go.GetComponentInParent<IGeneralObject>();
    if (!item) return nullptr;
    auto* component = dynamic_cast<ry::Component*>(item);
    if (!component) return nullptr;
    // A vehicle stands in only if it carries IGeneralObject itself, because the trigger handlers
    // dereference that interface on the returned object without a check.
    if (auto* part = component->gameObject().GetComponent<IVehiclePart>(); part && part->IsConnectedMainVehicle())
        if (ry::GameObject* vehicle = part->GetParentControll(); vehicle && vehicle->GetComponent<IGeneralObject>())
            return vehicle;
    return &component->gameObject();
}

// Two colliders of one item count 1, 2 going in and 1, 0 coming out; an entry at 0 stays listed
// and can count up again. An exit with no recorded entry also gives 0.
int RectMultilSelectController::CountInside(ry::GameObject& item, int change) {
    std::erase_if(inside_, [](const auto& entry) { return !entry.first; });
    for (auto& [object, count] : inside_)
        if (object.Get() == &item) return count = std::max(0, count + change);
    if (change > 0) inside_.emplace_back(&item, change);
    return std::max(0, change);
}

void RectMultilSelectController::OnTriggerEnter(ry::Collider& other) {
    if (isIgnoreTrigger) return;
    GameplayMgr* sandbox = Sandbox();
    ry::GameObject* item = SelectionOf(other);
    // CountInside comes last so that nothing is counted without a sandbox and an item.
    if (!sandbox || !item || CountInside(*item, +1) != 1) return;
    // A refused item keeps its count, so its further colliders do not ask again until the count
    // has dropped to 0.
    if (!sandbox->AddToSelection(*item)) return;
    ++totalObjectSelected;
    item->GetComponent<IGeneralObject>()->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
}

void RectMultilSelectController::OnTriggerExit(ry::Collider& other) {
    if (isIgnoreTrigger) return;
    GameplayMgr* sandbox = Sandbox();
    ry::GameObject* item = SelectionOf(other);
    if (!sandbox || !item || CountInside(*item, -1) != 0) return;
    if (!sandbox->RemoveFromSelection(*item)) return;
    --totalObjectSelected;
    item->GetComponent<IGeneralObject>()->HideHighLight();
}

}  // namespace game
