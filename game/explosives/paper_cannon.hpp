#pragma once
// The paper cannon: a harmless party gun, held with both hands. Active blows
// a burst of confetti when its cooldown (para1, game clock) has run out and
// it is not pinned; HoldActive keeps firing on a real-time timer while the
// Active button is pressed or a human attacks with it. Larger cannons throw
// heavier confetti that falls sooner.

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_two_hand_hold_weapon.hpp"

namespace ry {
class AudioSource;
class ParticleEmitter;
}  // namespace ry

namespace game {

class PaperCanonController : public BaseObjectController, public ITwoHandHoldWeapon {
public:
    void Active() override;
    void HoldActive() override;
    void StopHoldActive() override;
    bool IsHumanCanHold() override { return true; }
    bool IsVerticleObject() override { return true; }
    void FlipVerticle() override;
    ry::Vec2 GetOffsetPoint2Connected() override;

    bool IsHoldingFire() const { return tweenHoldActive.IsActive(); }
    int Shots() const { return shots_; }

    // Template fields: objectID, particleCanon, soundShot.
    static void ReadFields(ry::FieldReader& f, PaperCanonController& c);

    ry::Ref<ry::ParticleEmitter> particleCanon;
    ry::Ref<ry::AudioSource> soundShot;
    float delaySpawnBullet = 1.0f;
    double lastTimeAttack = 0.0;
    ry::TweenHandle tweenHoldActive;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Fire();
    int shots_ = 0;
};

}  // namespace game
