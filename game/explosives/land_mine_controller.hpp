#pragma once
// The land mine: a hard enough step on its button (or Active) presses the
// button down and sets it off a moment later; a soft touch leaves it armed.

#include "engine/core/ref.hpp"
#include "game/explosives/base_explosive_object.hpp"

namespace game {

class LandMineController : public BaseExplosiveObject {
public:
    LandMineController() : BaseExplosiveObject(PrefabName::LandmineExplosion, SoundID::LandmineExplosion) {}

    void Active() override;

    // Template fields: objectID, buttonActive, colliderButton, delaySeconds, triggerImpulse.
    static void ReadFields(ry::FieldReader& f, LandMineController& c);

    ry::Ref<ry::GameObject> buttonActive;
    ry::Ref<ry::Collider> colliderButton;
    float defLocalPosYButton = 0.0f;
    float targetLocalPosYButtonActive = 0.0056f;
    float delaySeconds = 0.2f;
    float triggerImpulse = 25.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const ry::Collision& collision) override;

private:
    void MoveButton(float localY);
};

}  // namespace game
