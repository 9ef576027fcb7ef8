/*
 * Runs a beam weapon off one endlessly looping tween: its update callback redraws the beam, and
 * each completed delay deals one damage tick. Both cast their own ray through FirstInBeam, which
 * refills the shared hits_ buffer and skips the wearer. Active starts the tween; Deactive and
 * disabling both kill it along with the looping sound. Awake settles the delay and range that the
 * tween and the rays use.
 */
#include "game/weapons/optic_blast_controller.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/objects/i_armed_human.hpp"
#include "game/objects/i_damage.hpp"
#include "game/objects/i_effect_human.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/weapons/bullet_impact.hpp"
#include "game/weapons/weapon_para.hpp"

namespace game {

namespace {

constexpr float kFallbackDelay = 0.1f;
constexpr float kFallbackDistance = 6.0f;
// The shortest tick the timer accepts: a zero delay would tick every frame many times over.
constexpr float kShortestDelay = 0.02f;
constexpr int kBleedRadius = 4;
// Room for what one beam crosses, so firing allocates nothing.
constexpr size_t kHitsRoom = 32;
constexpr float kBleedHardness = 0.9f;

// Asks the struck collider's own object first and falls back to the object the hit reports, so a
// component on the exact part touched wins over one on its body.
template <class T>
T* OnHit(const ry::RaycastHit& hit) {
    T* t = hit.collider ? hit.collider->gameObject().GetComponent<T>() : nullptr;
    return t ? t : (hit.gameObject ? hit.gameObject->GetComponent<T>() : nullptr);
}

}  // namespace

void OpticBlastController::Awake() {
    WornWeapon::Awake();
    hits_.reserve(kHitsRoom);
    if (!trLaser) ry::LogError("optic blast \"" + gameObject().name() + "\": the template has no \"laser\"; it shows no beam");
    if (const auto row = ReadDataRow()) {
        delayTakeDamage = ReadWeaponPara(row->para1, "para1 (seconds between damage)", kFallbackDelay, gameObject(),
                                         objectID);
        maxDistance = ReadWeaponPara(row->para2, "para2 (beam range)", kFallbackDistance, gameObject(), objectID);
    }
    // Applies with or without a data row: a delay of 0.005 is raised to 0.02, at most about fifty
    // ticks a second.
    if (delayTakeDamage < kShortestDelay) delayTakeDamage = kShortestDelay;
}

// Disabling stops the timer but leaves the beam objects switched on, so they are hidden here when
// the weapon comes back.
void OpticBlastController::OnEnable() { ShowLaser(false); }

void OpticBlastController::OnDisable() { StopFiring(); }

void OpticBlastController::Active() {
    WornWeapon::Active();
    if (soundLaserLoop) soundLaserLoop->Play();
    dictStatusActions[ActionObjectType::Active] = true;
    ShowLaser(true);
    // A second Active without a Deactive in between replaces the running timer, so damage keeps
    // its rate.
    tweenTakeDamage.Kill();
    // Sizes the beam at once, so it does not appear with the length left from the last firing;
    // damage still waits for the first full delay.
    DrawBeam();
    tweenTakeDamage = ry::Tweens::Of(scene())
                          .DelayedCall(delayTakeDamage, [this] { TakeDamageTick(); }, this)
                          .SetEase(ry::Ease::Linear)
                          .SetLoops(-1)
                          .OnUpdate([this] { DrawBeam(); });
}

void OpticBlastController::Deactive() {
    WornWeapon::Deactive();
    dictStatusActions[ActionObjectType::Active] = false;
    StopFiring();
    ShowLaser(false);
}

void OpticBlastController::StopFiring() {
    tweenTakeDamage.Kill();
    if (soundLaserLoop) soundLaserLoop->Stop();
}

void OpticBlastController::Resize(float _scale) {
    WornWeapon::Resize(_scale);
    for (ry::GameObject* glow : {particleHead.Get(), particleEnd.Get()})
        if (glow) glow->SetLocalScale({_scale, _scale});
}

void OpticBlastController::ShowLaser(bool show) {
    if (trLaser) trLaser->SetActive(show);
    if (particleHead) particleHead->SetActive(show);
    // The end glow is only switched off here; DrawBeam turns it on when something stops the beam.
    if (!show && particleEnd) particleEnd->SetActive(false);
}

ry::Vec2 OpticBlastController::BeamDirection() const {
    const ry::GameObject& laser = trLaser ? *trLaser : gameObject();
    const ry::Vec2 right = laser.right();
    // A mirrored item has a negative x scale, and its beam must then run against the laser's
    // right.
    return gameObject().lossyScale().x > 0 ? right : right * -1.0f;
}

std::optional<ry::RaycastHit> OpticBlastController::FirstInBeam(ry::Vec2 origin, ry::Vec2 dir, uint32_t layerMask) {
    ry::PhysicsWorld* world = ry::PhysicsWorld::Of(scene());
    if (!world) return std::nullopt;
    // Collects all the hits rather than one, because the nearest may be the wearer's head. The
    // loop returns the first entry that survives, so it relies on hits_ being in order from the
    // origin.
    world->RaycastAll(origin, dir, maxDistance, {.layerMask = layerMask}, hits_);
    IArmedHuman* wearer = Wearer();
    ry::GameObject* self = wearer ? &wearer->HumanObject() : &gameObject();
    for (const ry::RaycastHit& hit : hits_) {
        if (!hit.gameObject) continue;
        if (hit.gameObject == self || hit.gameObject->IsChildOf(*self)) continue;
        // Catches objects that belong to the wearer without being children of the wearer's object.
        if (wearer && IArmedHuman::OwnerOf(*hit.gameObject) == wearer) continue;
        return hit;
    }
    return std::nullopt;
}

ry::GameObject* OpticBlastController::WearingPart(IArmedHuman& human, ry::GameObject&) {
    return human.PartOfType(BodyType::Head);
}

// Unworn, the result is -1, which matches no object's layer, so nothing is spared.
int OpticBlastController::SparedLayer() const { return isHumanHolding ? gameObject().layer() : -1; }

void OpticBlastController::TakeDamageTick() {
    const ry::Vec2 dir = BeamDirection();
    const ry::Vec2 origin = trLaser ? trLaser->position() : gameObject().position();
    const auto hit = FirstInBeam(origin, dir, LayermaskConfig::maskCanSelect());
    // Only the first thing in the way is hurt; when that is the wearer's own side, nothing is.
    if (!hit || !hit->gameObject || (hit->collider && hit->collider->gameObject().layer() == SparedLayer()) ||
        hit->gameObject->layer() == SparedLayer())
        return;
    // The effects are looked up independently: an object without IDamage can still spark, and any
    // hit with a rigid body is pushed.
    if (auto* target = OnHit<IDamage>(*hit)) target->TakeDamage(damage, hit->point, SourceTakeDamage::Bullet);
    if (auto* flesh = OnHit<IEffectHuman>(*hit)) flesh->BleedingEffect(hit->point, kBleedRadius, kBleedHardness);
    if (auto* item = OnHit<IGeneralObject>(*hit)) BulletImpact::Of(item->GetMaterialObject()).Show(hit->point);
    if (hit->rigidbody) hit->rigidbody->AddForceAtPosition(dir * kPushForce, hit->point);
}

void OpticBlastController::DrawBeam() {
    if (!trLaser) return;
    const ry::Vec2 origin = trLaser->position();
    const float scaleY = std::fabs(gameObject().lossyScale().y);
    // Undoes the item's own scale, which the laser inherits: a hit 3 units away on an item of
    // scale 1.5 gives a local x scale of 2. A zero scale counts as 1 to avoid dividing by zero.
    const float unit = scaleY > 0 ? scaleY : 1.0f;
    // Tests every layer, while the damage tick tests only maskCanSelect, so the beam can end on
    // something the tick ignores.
    const auto hit = FirstInBeam(origin, BeamDirection(), 0xFFFFFFFFu);
    // When the first hit is on the wearer's layer the beam is drawn at full range, without looking
    // for anything behind it.
    const bool stopped = hit && hit->gameObject && !(isHumanHolding && hit->gameObject->layer() == SparedLayer());
    const ry::Vec2 s = trLaser->localScale();
    trLaser->SetLocalScale({(stopped ? hit->distance : maxDistance) / unit, s.y});
    if (particleEnd) {
        particleEnd->SetActive(stopped);
        if (stopped) particleEnd->SetPosition(hit->point);
    }
}

void OpticBlastController::ReadFields(ry::FieldReader& f, OpticBlastController& c) {
    WornWeapon::ReadFields(f, c);
    f.Ref("laser", c.trLaser);
    f.Ref("particleEnd", c.particleEnd);
    f.Ref("particleHead", c.particleHead);
    f.Ref("soundLaserLoop", c.soundLaserLoop);
}

}  // namespace game
