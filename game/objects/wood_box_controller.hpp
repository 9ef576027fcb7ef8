#pragma once
// The wooden crate: it loses health from hard contacts, saws and fire, burns
// once set alight (and sets alight what it touches), goes out under ice, lets
// blades stick in it, and bursts into the planks under "containPartBreak".
// Item data: para1 the health, para2 the contact impulse above which a contact
// hurts (1 health per unit of impulse), para3 the impulse that breaks it at once.

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/objects/breakable_block.hpp"

namespace ry {
class Collider;
struct Collision;
}  // namespace ry

namespace game {

class WoodBoxController : public BreakableBlock {
public:
    // Seconds between two bites of the fire, and the health each takes.
    static constexpr float kBurnInterval = 0.2f;
    static constexpr float kBurnDamage = 8.0f;
    // How far around its outline a burning box reaches what it touches.
    static constexpr float kTouchMargin = 0.05f;

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void StartBurn() override;
    void StopBurn() override;
    void Freeze() override;
    bool IsFiring() override { return isFiring; }
    bool IsCanPierce() override { return true; }
    void OnCollisionEnter(const ry::Collision& collision) override;

    // Template fields: the material fields.
    static void ReadFields(ry::FieldReader& f, WoodBoxController& c);

    bool IsBurning() const { return tweenBurn.IsActive(); }
    ry::GameObject* FireParticle() const { return fireParticle.Get(); }
    float markForceTakeDamageValue() const { return markForceTakeDamage; }
    float markForceBreakValue() const { return markForceBreak; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnBreaking() override;
    void StopTimers() override;
    ry::Vec2 PiecePush() override;
    SoundID BreakSound() const override { return SoundID::WoodBreak; }
    const char* KindName() const override { return "wood box"; }

    ry::Ref<ry::GameObject> fireParticle;
    ry::TweenHandle tweenBurn;
    bool isFiring = false;
    float markForceTakeDamage = 0.0f;
    float markForceBreak = 0.0f;

private:
    // One bite of the fire, then the flames reach whatever touches the box: a
    // crate resting on a burning one has no new contact to catch fire from.
    void BurnTick();
    void SpreadFire();
    void PutOut();
};

}  // namespace game
