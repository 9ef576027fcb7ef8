#pragma once
// The selection rectangle in the scene (template "Other/RectangeMultilSelect").
// The touch handling places it at the touch-down point and sizes its sprite to
// reach the finger; every frame the trigger box is fitted to the sprite, and
// every item whose collider enters the box joins the sandbox's multi-selection,
// highlighted, and leaves it again (un-highlighted) when it leaves the box.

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
    // The item a collider belongs to (its IGeneralObject's object), or null.
    static ry::GameObject* ItemOf(ry::Collider& other);
    ry::Ref<ry::RigidBody> body_;
};

}  // namespace game
