#pragma once
// The flamethrower: Active opens a stream of fire ("fireParticle"), Deactive
// shuts it; whatever its flames touch catches fire (flesh and items burn in
// their own ways). Held by a human, its flames pass through the holder's
// layer, so he never sets himself alight; dropped, they touch every layer
// the template names again. Starts shut.

#include <cstdint>
#include <span>

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particles_collision.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/objects/i_two_hand_hold_weapon.hpp"

namespace ry {
class AudioSource;
class ParticleEmitter;
}  // namespace ry

namespace game {

class FlameThrower final : public BaseObjectController, public ITwoHandHoldWeapon {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void Active() override;
    void Deactive() override;
    void HumanPickup(int layerHuman, HumanController* humanScript) override;
    void HumanDrop() override;
    ry::Vec2 GetOffsetPoint2Connected() override;

    // Sets alight what the flames touched.
    void OnFlamesHit(ry::GameObject& other, std::span<const ry::ParticleCollisionEvent> events);

    ry::GameObject* FireParticle() const { return fireParticle.Get(); }
    uint32_t FlameMask() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetFlameMask(uint32_t mask);

    ry::Ref<ry::GameObject> fireParticle;
    ry::Ref<ry::AudioSource> soundActive;
    ry::Ref<ry::ParticleEmitter> flames_;
    ry::EventToken hitToken_{};
    // The layers the template's flames touch when nobody holds the gun.
    uint32_t templateMask_ = 0xFFFFFFFFu;
};

}  // namespace game
