#pragma once
// The selection rectangle in the scene (template "Other/RectangeMultilSelect").
// The touch handling places it at the touch-down point and sizes its sprite to
// reach the finger; every frame the trigger box is fitted to the sprite, and
// every item whose collider enters the box joins the sandbox's multi-selection,
// highlighted, and leaves it again (un-highlighted) when it leaves the box.
// A part still attached to its vehicle stands for the vehicle, which is counted
// once however many of its parts the box covers; an item stays in while any of
// its colliders (or, for a vehicle, any of its parts) is still inside.

#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace ry {
class BoxCollider;
class SpriteRenderer;
class RigidBody;
class GameObject;
class FieldReader;
}  // namespace ry

namespace game {

class GameplayMgr;

class RectMultilSelectController : public ry::Component {
public:
    RectMultilSelectController() : ry::Component(kUpdate) {}

    ry::Ref<ry::BoxCollider> boxCollider2D;
    ry::Ref<ry::SpriteRenderer> spriteRenderer;
    // While true, contacts are ignored.
    bool isIgnoreTrigger = true;
    // How many items the rectangle has taken.
    int totalObjectSelected = 0;

    // Fits the box to the sprite now (also done every frame).
    void FitColliderToSprite();

    static void ReadFields(ry::FieldReader& f, RectMultilSelectController& c);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(ry::Collider& other) override;
    void OnTriggerExit(ry::Collider& other) override;

private:
    static GameplayMgr* Sandbox();
    // What a collider entering the box selects: its item, or the vehicle its
    // item is attached to; null for a collider of no item.
    static ry::GameObject* SelectionOf(ry::Collider& other);
    // Counts one more (or one fewer) collider of `item` inside the box; the
    // count after the change.
    int CountInside(ry::GameObject& item, int change);
    ry::Ref<ry::RigidBody> body_;
    std::vector<std::pair<ry::Ref<ry::GameObject>, int>> inside_;
};

}  // namespace game
