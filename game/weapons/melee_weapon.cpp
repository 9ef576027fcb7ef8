/*
 * Supplies the steps of a melee hit: a weapon filters the contact with IsBladeContact, gets the
 * place from HitPoint and passes it to DealHit. Each effect is optional, so a target without
 * IDamage or IEffectHuman, or a weapon without sparks or sound, just skips that step.
 */
#include "game/weapons/melee_weapon.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/config/tag_config.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"

namespace game {

void MeleeWeapon::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    // Read after the base call, so the scale being mirrored is the one the base leaves behind.
    const ry::Vec2 s = gameObject().localScale();
    gameObject().SetLocalScale({s.x, -s.y});
}

bool MeleeWeapon::IsBladeContact(const ry::Collision& collision) {
    // The tag is read from this weapon's side of the contact, not from the object it touched.
    return collision.collider && collision.collider->gameObject().CompareTag(TagConfig::Blade);
}

ry::Vec2 MeleeWeapon::HitPoint(const ry::Collision& collision) {
    if (collision.contactCount > 0) return collision.contacts[0].point;
    return collision.otherGameObject ? collision.otherGameObject->position() : ry::Vec2{};
}

IEffectHuman* MeleeWeapon::FleshOf(ry::GameObject& target) { return target.GetComponent<IEffectHuman>(); }

void MeleeWeapon::DealHit(ry::GameObject& target, float amount, ry::Vec2 point, Bleeding bleeding) {
    if (auto* hurt = target.GetComponent<IDamage>()) hurt->TakeDamage(amount, point, SourceTakeDamage::Trigger);
    if (IEffectHuman* flesh = FleshOf(target)) flesh->BleedingEffect(point, bleeding.radius, bleeding.hardness);
    if (sparksHit) {
        // The emitter is moved before it plays, so the burst starts at the hit.
        sparksHit->gameObject().SetPosition(point);
        sparksHit->Play();
    }
    if (soundHit) soundHit->Play();
}

void MeleeWeapon::ReadFields(ry::FieldReader& f, MeleeWeapon& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("soundHit", c.soundHit);
    f.Ref("sparksHit", c.sparksHit);
}

}  // namespace game
