#pragma once
// What every melee weapon shares: only contacts made by one of its own
// colliders tagged "Blade" count, a qualifying hit lands at the first contact
// point as damage (IDamage) and a wound (IEffectHuman) with a hit sound, and a
// human may hold the weapon while no other human does. Weapons mirror
// vertically by negating their local scale y.

#include "engine/core/ref.hpp"
#include "game/objects/base_object_controller.hpp"

namespace ry {
class AudioSource;
class ParticleEmitter;
struct Collision;
}  // namespace ry

namespace game {

class IEffectHuman;

// The wound a hit paints: radius in pixels and how hard its edge is.
struct Bleeding {
    int radius = 5;
    float hardness = 0.6f;
};

class MeleeWeapon : public BaseObjectController {
public:
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }

    // Template fields shared by the weapons: objectID, "soundHit" (the source
    // played on a hit) and "sparksHit" (the emitter that bursts where it lands).
    static void ReadFields(ry::FieldReader& f, MeleeWeapon& c);

    ry::Ref<ry::AudioSource> soundHit;
    ry::Ref<ry::ParticleEmitter> sparksHit;

protected:
    // The contact was made by one of this weapon's "Blade" colliders.
    static bool IsBladeContact(const ry::Collision& collision);
    // The first contact point (the touched object's position for a contact without points).
    static ry::Vec2 HitPoint(const ry::Collision& collision);
    static IEffectHuman* FleshOf(ry::GameObject& target);
    // Damage with SourceTakeDamage::Trigger, then the wound; sparks and the hit sound.
    void DealHit(ry::GameObject& target, float amount, ry::Vec2 point, Bleeding bleeding);
};

}  // namespace game
