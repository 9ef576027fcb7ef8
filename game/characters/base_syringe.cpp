#include "game/characters/base_syringe.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/tag_config.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/item_stand_ins.hpp"

namespace game {

// --- piercing ------------------------------------------------------------------------

void BaseSyringe::OnCollisionEnter(const ry::Collision& collision) {
    // Only the needle goes in; the barrel bumps like any other body.
    if (!collision.collider || !collision.collider->gameObject().CompareTag(TagConfig::Blade)) return;
    if (!collision.otherGameObject || !collision.otherRigidbody) return;
    ry::GameObject& target = *collision.otherGameObject;
    IGeneralObject* general = target.GetComponent<IGeneralObject>();
    if (!general || !general->IsCanPierce()) return;

    const ry::Vec2 point = collision.contactCount > 0 ? collision.contacts[0].point : target.position();
    if (PiercedCount() < maxObjectPirce && !SliderOf(target)) {
        PierceInto(target, *collision.otherRigidbody, point);
        KeepGoingIn(collision);
    }
    // Made at the first touch even when the needle has no room for another.
    dictSliderJoints.HoldWithFriction(gameObject(), *collision.otherRigidbody, point, {maxForce, maxTorque});
}

void BaseSyringe::PierceInto(ry::GameObject& target, ry::RigidBody& body, ry::Vec2 point) {
    Inject(target, point);
    sliderJoint2D = &dictSliderJoints.Pierce(gameObject(), target, body, point, Run());
    isPierce = true;
    StartRoutine(WatchNeedleOut(&target));
}

void BaseSyringe::KeepGoingIn(const ry::Collision& collision) {
    // The contact has already stopped the syringe at the skin; on its slider
    // the needle carries on in with the speed it came at, so it sinks in
    // instead of resting on its tip, where the first bump would pull it out.
    if (!mRigidbody2D || mRigidbody2D->bodyType() != ry::BodyType::Dynamic) return;
    mRigidbody2D->SetVelocity(collision.otherRigidbody->velocity() - collision.relativeVelocity);
}

void BaseSyringe::Inject(ry::GameObject& target, ry::Vec2 point) const {
    IEffectHuman* flesh = target.GetComponent<IEffectHuman>();
    if (!flesh) return;
    switch (objectID) {
        case ObjectID::SyringeAcid: flesh->InjectAcid(point); break;
        case ObjectID::SyringeDead: flesh->InjectDead(point); break;
        case ObjectID::SyringeZombie: flesh->InjectZombie(point); break;
        case ObjectID::SyringeRevive: flesh->InjectRevive(point); break;
        default: break;  // an empty syringe still sticks
    }
}

// --- coming out ----------------------------------------------------------------------

ry::Routine BaseSyringe::WatchNeedleOut(ry::Ref<ry::GameObject> target) {
    co_await ry::WaitSeconds(kWatchDelay);
    while (!PierceHold::SlidOff(gameObject(), target.Get(), target ? SliderOf(*target) : nullptr, Run()))
        co_await ry::NextFrame();
    Release(target.Get());
}

void BaseSyringe::Release(const ry::GameObject* target) {
    if (dictSliderJoints.Release(target) == sliderJoint2D.Get()) sliderJoint2D = nullptr;
}

void BaseSyringe::ResetSyringe() {
    StopAllRoutines();
    dictSliderJoints.Clear();
    sliderJoint2D = nullptr;
}

void BaseSyringe::OnDisable() { ResetSyringe(); }

// --- the item's actions ----------------------------------------------------------------

ry::Vec2 BaseSyringe::NeedleDirection() const {
    const ry::Vec2 up = gameObject().up();
    return PierceHold::IsMirroredVertically(gameObject()) ? ry::Vec2{-up.x, -up.y} : up;
}

void BaseSyringe::Active() {
    if (!dictSliderJoints.Empty()) return;
    auto& find = ItemStandIns::Get().findObjectNearest;
    ry::GameObject* part = find ? find(ObjectID::TomatoMan, gameObject().position(), GameConfig::RadiusSyringeAutoFly)
                                : nullptr;
    if (!part) return;
    const ry::Vec2 toPart = part->position() - gameObject().position();
    if (toPart.SqrLength() <= 0) return;
    const ry::Vec2 dir = toPart.Normalized();

    if (auto& drop = ItemStandIns::Get().forceDropObject) drop();
    // The needle, not the plunger, must lead: a mirrored syringe points its
    // needle down its local y, so it turns half a turn further.
    const float needleOffset = PierceHold::IsMirroredVertically(gameObject()) ? 90.0f : -90.0f;
    const float angle = std::atan2(dir.y, dir.x) * ry::kRad2Deg + needleOffset;
    if (mRigidbody2D) {
        mRigidbody2D->SetAngularVelocity(0);
        mRigidbody2D->SetRotation(angle);
        mRigidbody2D->SetVelocity(dir * kFlySpeed);
    } else {
        gameObject().SetRotation(angle);
    }
}

void BaseSyringe::Resize(float _scale) {
    // The object base's resize would turn a mirrored syringe the right way up
    // round a needle that stays where it is, and plain limits would throw what
    // it is in to the far end of the run: keep the mirrored form.
    dictSliderJoints.ResizeHolder(gameObject(), Run(), [&] { BaseObjectController::Resize(_scale); });
}

void BaseSyringe::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    const ry::Vec2 s = gameObject().localScale();
    gameObject().SetLocalScale({s.x, -s.y});
    dictSliderJoints.ApplyLimits(gameObject(), Run());
}

void BaseSyringe::HumanPickup(int layerHuman, HumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    ResetSyringe();
}

void BaseSyringe::ReadFields(ry::FieldReader& f, BaseSyringe& c) {
    BaseObjectController::ReadFields(f, c);
    c.minLimitSlider = f.Float("minLimitSlider", c.minLimitSlider);
    c.maxLimitSlider = f.Float("maxLimitSlider", c.maxLimitSlider);
    c.jointTranslationBreak = f.Float("jointTranslationBreak", c.jointTranslationBreak);
    c.maxForce = f.Float("maxForce", c.maxForce);
    c.maxTorque = f.Float("maxTorque", c.maxTorque);
    if (!(c.maxLimitSlider > c.minLimitSlider))
        f.Error("maxLimitSlider", "must be more than minLimitSlider (the needle needs room to slide)");
    if (!(c.maxForce >= 0) || !(c.maxTorque >= 0)) f.Error("maxForce", "maxForce and maxTorque must be 0 or more");
}

}  // namespace game
