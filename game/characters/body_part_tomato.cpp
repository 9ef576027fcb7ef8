/*
 * Carries a soft body part through wounds, fire, frost and revival. Awake and Start prepare the
 * spare art, the bone and a hidden ice sheet, which later steps reuse. Ignite starts a routine
 * that burns the part's texture tick by tick; Freeze stops it before showing the ice and
 * stiffening the hinge with a friction joint. The isFreeze flag ties these together: it holds back
 * new splats and makes damage and saw cuts reapply the weakened hinge. Revival ends by undoing
 * both frost and fire.
 */
#include "game/characters/body_part_tomato.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/characters/body_texture.hpp"
#include "game/characters/burn_progress.hpp"
#include "game/characters/human_controller.hpp"
#include "game/characters/ice_overlay.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

constexpr std::string_view kIceArt = "Other/freeze";
// A frozen joint holds the limb stiff but still lets a hard pull through.
constexpr float kIceFrictionForce = 2000;
constexpr float kIceFrictionTorque = 800;
// A torn joint bleeds on both sides at this size and hardness.
constexpr int kTornJointBleedRadius = 5;
constexpr float kTornJointBleedHardness = 0.8f;

ry::Color WithAlpha(ry::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

// --- creation ------------------------------------------------------------------------

void BodyPartTomato::Awake() {
    BodyPartMaterial::Awake();
    // Revive paints the flesh back from this copy.
    KeepOriginalArt();
    // The bone child is optional: without it spriteBone stays empty and the burn skips its tint.
    if (ry::GameObject* bone = gameObject().FindChild("bone")) spriteBone = bone->GetComponent<ry::SpriteRenderer>();
}

void BodyPartTomato::Start() {
    BodyPartMaterial::Start();
    BuildIce();
}

void BodyPartTomato::OnEnable() {
    BodyPartMaterial::OnEnable();
    // A human taken from the pool again starts without the last one's juice;
    // the splats leave once the part's own switching on is over.
    if (poolBloods.count() > 0) StartRoutine(ReleaseSplatsRoutine());
}

ry::Routine BodyPartTomato::ReleaseSplatsRoutine() {
    co_await ry::NextFrame();
    poolBloods.Release();
}

void BodyPartTomato::BuildIce() {
    ry::SpriteRenderer* part = PartSprite();
    // The spriteFreeze check keeps a second call from stacking another sheet on the part.
    if (!part || spriteFreeze) return;
    const ry::Sprite art = ry::SpriteLibrary::Get().LoadSprite(kIceArt);
    if (!art.valid() || !art.texture) {
        ry::LogError("tomato part \"" + gameObject().name() + "\": no ice art \"" + std::string(kIceArt) +
                     "\"; it freezes without showing frost");
        return;
    }
    const IceOverlay ice = MakeIceOverlay(part->sprite(), *art.texture);
    ry::GameObject* child = scene().CreateObject("freeze", &gameObject());
    child->SetLayer(gameObject().layer());
    child->SetLocalPosition({0, 0});
    child->SetLocalRotation(0);
    child->SetLocalScale({ice.localScale, ice.localScale});
    auto* renderer = child->AddComponent<ry::SpriteRenderer>();
    renderer->SetSprite(ice.sprite);
    renderer->SetColor(WithAlpha(ice.tint.ToColor(), 0));
    renderer->SetSortingLayer(part->sortingLayer());
    renderer->SetSortingOrder(part->sortingOrder() + 1);
    // The sheet waits switched off and fully clear; Freeze switches it on and fades it in.
    child->SetActive(false);
    spriteFreeze = child;
    iceRenderer_ = renderer;
    // Comes after iceRenderer_ is set, because the trimming reads the sheet through it.
    ApplyEffectToFreezeTexture();
}

// --- hits and wounds --------------------------------------------------------------------

bool BodyPartTomato::HitKills() const { return bodyType != BodyType::Arm && bodyType != BodyType::Hand; }

void BodyPartTomato::TakeDamage(float _damage, ry::Vec2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    BodyPartMaterial::TakeDamage(_damage, _posTrigger, sourceTakeDamage);
    // Follows the base call so that the frozen share is taken of the health as it stands after the
    // hit.
    if (isFreeze) SetJointStrength(kFrozenJointStrength);
}

void BodyPartTomato::SawTrigger(ry::Vec2 posTrigger, ry::Object* source) {
    BodyPartMaterial::SawTrigger(posTrigger, source);
    if (isFreeze) SetJointStrength(kFrozenJointStrength);
}

// Only live armour of metal refuses; live armour of another material still lets the piercing
// through.
bool BodyPartTomato::IsCanPierce() {
    return !(HasLiveArmour() && GetMaterialObject() == MaterialType::Metal);
}

void BodyPartTomato::ApplyEffectToTexture(ry::Vec2 _posTrigger, ry::Color32 _colorEffect, int radiusEffect,
                                          float hardness) {
    BodyPartMaterial::ApplyEffectToTexture(_posTrigger, _colorEffect, radiusEffect, hardness);
    // Must follow the painting, since the sheet is trimmed by the flesh's current pixels.
    ApplyEffectToFreezeTexture();
}

void BodyPartTomato::ApplyEffectToFreezeTexture() {
    BodyTexture* flesh = PartTexture();
    ry::SpriteRenderer* ice = iceRenderer_.Get();
    // BuildIce gives up when its art is missing, so having no sheet is an ordinary case here.
    if (!flesh || !ice || !ice->sprite().texture) return;
    ClearIceWhereFleshIsGone(flesh->texture(), *ice->sprite().texture);
}

void BodyPartTomato::BleedingEffect(ry::Vec2 _posTrigger, int radiusEffect, float hardness) {
    // A point or hardness that is not finite describes no stroke, so it is dropped before anything
    // is painted.
    if (HasLiveArmour() || !std::isfinite(_posTrigger.x) || !std::isfinite(_posTrigger.y) || !std::isfinite(hardness))
        return;
    BodyPartMaterial::BleedingEffect(_posTrigger, radiusEffect, hardness);
    if (!isFreeze) SpawnBloodEffectAtPos(_posTrigger);
}

void BodyPartTomato::SpawnBloodEffectAtPos(ry::Vec2 pos) {
    if (IsTextureCleared() || !std::isfinite(pos.x) || !std::isfinite(pos.y)) return;
    const ry::Template* splat =
        GameMgr::instance && GameMgr::instance->prefabMgr ? GameMgr::instance->prefabMgr->GetPrefab(PrefabName::BloodEffect)
                                                          : nullptr;
    if (!splat) return;  // the registry reported the missing template
    // The point is handed over in the part's local space, where it stays right while the limb
    // moves.
    poolBloods.SpawnAt(gameObject(), gameObject().InverseTransformPoint(pos), splat);
}

void BodyPartTomato::OnJointBreak(ry::Joint& joint) {
    // Only the part's own hinge counts as a lost limb; any other joint goes straight to the base.
    if (&joint == Hinge()) {
        // The friction joint links the same two bodies, so leaving it would keep dragging on a
        // limb that has come off.
        if (frictionJointFreeze) ry::Destroy(frictionJointFreeze.Get());
        frictionJointFreeze = nullptr;
        const ry::Vec2 torn = joint.worldAnchor();
        BleedingEffect(torn, kTornJointBleedRadius, kTornJointBleedHardness);
        // The part across the hinge, if there is one, bleeds at the same world point, so both ends
        // of the tear show a wound.
        if (ry::RigidBody* other = joint.connectedBody())
            if (auto* neighbour = other->gameObject().GetComponent<BaseBodyPartController>())
                neighbour->BleedingEffect(torn, kTornJointBleedRadius, kTornJointBleedHardness);
        // Even a hand: a tomato does not survive losing anything.
        KillHuman();
    }
    BodyPartMaterial::OnJointBreak(joint);
}

// --- fire ---------------------------------------------------------------------------------

void BodyPartTomato::Ignite() {
    // Nothing left to burn: the part only takes the heat.
    if (IsTextureCleared()) return;
    ShowFire();
    // The handle is kept so that StopBurn can end the routine halfway.
    corouBurn = StartRoutine(BurnRoutine());
    // Regrowth and fire change the same pixels, so a running revival would undo the burn.
    StopAllCorouRevive();
}

ry::Routine BodyPartTomato::BurnRoutine() {
    const BodyMaterialFamily& family = Family();
    BodyTexture* flesh = PartTexture();
    if (!flesh) co_return;
    BurnProgress burn(flesh->texture(), family);
    // The human dies as the fire takes hold, before the first pixel burns.
    KillHuman();
    co_await ry::WaitSeconds(ry::Random::Range(family.burnTickMin, family.burnTickMax));
    while (burn.Tick(flesh->texture())) {
        // With four colours the bone is 0, 0.25, 0.5 and then 0.75 dark as the stages start, and
        // the last stage adds up to 0.2, ending at 0.95.
        if (spriteBone) spriteBone->SetColor(burn.BoneTint());
        co_await ry::WaitSeconds(ry::Random::Range(family.burnTickMin, family.burnTickMax));
    }
    // The Tick that returns false has burnt the last pixel but skips the loop body, so the final
    // tint is set here.
    if (spriteBone) spriteBone->SetColor(burn.BoneTint());
    PutOutFire();
    poolBloods.SetShown(false);
}

// Puts the fire out early; pixels already burnt stay burnt.
void BodyPartTomato::StopBurn() {
    if (!isBurning) return;
    StopRoutine(corouBurn);
    corouBurn = {};
    if (goFireEffect) goFireEffect->SetActive(false);
    isBurning = false;
}

// --- frost -----------------------------------------------------------------------------------

void BodyPartTomato::Freeze(BaseBodyPartController* source) {
    // Also ends the spread: a neighbour that passes the cold back finds this part frozen and goes
    // no further.
    if (isFreeze) return;
    // The fire goes out first, or its routine would keep burning flesh under the ice.
    StopBurn();
    poolBloods.SetShown(false);
    isFreeze = true;
    StopAllCorouRevive();
    PlaySound(SoundID::FreezeCrackle);

    if (ry::SpriteRenderer* ice = iceRenderer_.Get()) {
        auto& tweens = ry::Tweens::Of(scene());
        // A thaw may still be fading this sheet; left running, it would fight the new fade and
        // then switch the ice off.
        tweens.KillAll(ice);
        // Burning paints the flesh without going through ApplyEffectToTexture, so the sheet is
        // trimmed again before it shows.
        ApplyEffectToFreezeTexture();
        // The ice stays see-through: 150 of 255 is an alpha of about 0.59.
        const ry::Color tint = ry::Color32{255, 255, 255, 150}.ToColor();
        ice->SetColor(WithAlpha(tint, 0));
        spriteFreeze->SetActive(true);
        tweens.TweenColor(ice, [ice] { return ice->color(); }, [ice](ry::Color c) { ice->SetColor(c); }, tint,
                          kIceInSeconds)
            .SetEase(ry::Ease::Linear);
    }

    ry::HingeJoint* hinge = Hinge();
    if (hinge && !frictionJointFreeze) {
        auto* stiff = gameObject().AddComponent<ry::FrictionJoint>();
        stiff->SetConnectedBody(hinge->connectedBody());
        // Automatic anchors are turned off so that the hinge's own anchors, copied below, hold and
        // both joints share one pivot.
        stiff->SetAutoConfigureConnectedAnchor(false);
        stiff->SetAnchor(hinge->anchor());
        stiff->SetConnectedAnchor(hinge->connectedAnchor());
        stiff->SetMaxForce(kIceFrictionForce);
        stiff->SetMaxTorque(kIceFrictionTorque);
        // The friction joint itself never breaks; the weakened hinge gives way, and OnJointBreak
        // then removes this one.
        stiff->SetBreakForce(std::numeric_limits<float>::infinity());
        stiff->SetBreakTorque(std::numeric_limits<float>::infinity());
        frictionJointFreeze = stiff;
        SetJointStrength(kFrozenJointStrength);
    }

    SpreadLater(kFreezeSpreadDelay, source,
                [](BaseBodyPartController& n, BaseBodyPartController& from) { n.Freeze(&from); });
}

void BodyPartTomato::UnFreeze() {
    if (!isFreeze) return;
    if (ry::SpriteRenderer* ice = iceRenderer_.Get()) {
        auto& tweens = ry::Tweens::Of(scene());
        tweens.KillAll(ice);
        // Fades from the present alpha, so a thaw that interrupts the freezing does not jump.
        tweens.TweenColor(ice, [ice] { return ice->color(); }, [ice](ry::Color c) { ice->SetColor(c); },
                          WithAlpha(ice->color(), 0), kIceOutSeconds)
            .SetEase(ry::Ease::Linear)
            .OnComplete([child = spriteFreeze] {
                // The sheet may be destroyed before the fade ends, so the reference is checked
                // first.
                if (child) child->SetActive(false);
            });
    }
    // The stiffness goes at once, while the ice is still fading.
    if (frictionJointFreeze) ry::Destroy(frictionJointFreeze.Get());
    frictionJointFreeze = nullptr;
    // A share of 1 restores what the present health allows, which for a hurt part is less than the
    // template's strength.
    SetJointStrength(1);
    isFreeze = false;
    poolBloods.SetShown(true);
}

// Works from the stored template limits, not the hinge's current ones, so repeated calls do not
// compound. A break force of 1000 at 0.6 health and a share of 0.5 gives 1000 × 0.6 × 0.5 = 300.
void BodyPartTomato::SetJointStrength(float share) {
    ry::HingeJoint* hinge = Hinge();
    if (!hinge) return;
    // A part without data keeps the template's joint, as the health does.
    const float ratio = (maxHealth > 0 ? std::clamp(GetPercentHealth(), 0.0f, 1.0f) : 1.0f) * share;
    // A template limit of zero or less gives nothing to scale, so the hinge keeps the limit it
    // has.
    if (defHingeJointBreakForce > 0) hinge->SetBreakForce(defHingeJointBreakForce * ratio);
    if (defHingeJointBreakTorque > 0) hinge->SetBreakTorque(defHingeJointBreakTorque * ratio);
}

// --- revive ------------------------------------------------------------------------------------

void BodyPartTomato::OnRevivePartDone() {
    // This call and the next return at once when the part is neither frozen nor burning.
    UnFreeze();
    StopBurn();
    // After the thaw, which shows them again.
    poolBloods.SetShown(false);
}

}  // namespace game
