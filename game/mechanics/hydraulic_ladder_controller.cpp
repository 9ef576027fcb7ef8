/*
 * Drives a platform up and down with a tween and lays out the rest of the lift from the platform's
 * local y on each tween update. Awake records the template's pose and sprite colours, and all
 * later layout is worked out from that record, so it has to run before OnEnable drops the platform
 * to its lowest height. Active and Deactive only choose the target; MoveTop replaces the running
 * tween, and the pump's sound follows that tween.
 */
#include "game/mechanics/hydraulic_ladder_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"

namespace game {

namespace {
constexpr float kArmAngle = 45.0f;
}  // namespace

void HydraulicLadderController::ReadFields(ry::FieldReader& f, HydraulicLadderController& c) {
    BaseObjectController::ReadFields(f, c);
    c.armLength = f.Float("armLength", c.armLength);
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(c.armLength > 0)) f.Error("armLength", "must be more than 0");
}

void HydraulicLadderController::Awake() {
    BaseObjectController::Awake();
    ry::GameObject& self = gameObject();
    trTop = self.FindRecursive("topLadder");
    trContainPart = self.FindRecursive("containPart");
    trMiddleCollider = self.FindRecursive("trMiddeCollider");
    for (const char* name : {"topLadder", "containPart", "trMiddeCollider"})
        if (!self.FindRecursive(name))
            ry::LogError("hydraulic ladder \"" + self.name() + "\": the template has no \"" + name +
                         "\"; the ladder stays as it is");
    // The template is taken as fully raised: a platform at y 2.0 gives a maximum of 2.0 and a
    // minimum of 0.6.
    if (trTop) maxHeight = trTop->localPosition().y;
    minHeight = kMinShare * maxHeight;
    if (trContainPart)
        for (int i = 0; i < trContainPart->childCount(); ++i)
            defLocalPosYPart.push_back(trContainPart->child(i)->localPosition().y);
    for (ry::SpriteRenderer* sprite : self.GetComponentsInChildren<ry::SpriteRenderer>(true)) {
        // The highlight object's own sprite is left out, so the tint and the restore of colours
        // below do not touch it.
        if (goHighlight && (&sprite->gameObject() == goHighlight.Get())) continue;
        spriteChilds.emplace_back(sprite);
        // Pushed together with the sprite: HideHighLight pairs the two lists by index.
        spriteColours_.push_back(sprite->color());
    }
}

void HydraulicLadderController::OnEnable() {
    if (!trTop) return;
    trTop->SetLocalPosition({trTop->localPosition().x, minHeight});
    UpdateLadder();
}

void HydraulicLadderController::OnDisable() {
    Hum(false);
    tweenTop_.Kill();
    tweenTop_ = {};
}

// Two stages give the spacing directly. A single stage sits half a spacing above the base, so its
// y is doubled: 0.165 gives 0.33. With no stages the whole height counts as one.
float HydraulicLadderController::StageSpacing() const {
    if (defLocalPosYPart.size() >= 2) return defLocalPosYPart[1] - defLocalPosYPart[0];
    return defLocalPosYPart.empty() ? maxHeight : defLocalPosYPart[0] * 2;
}

float HydraulicLadderController::Height() const { return trTop ? trTop->localPosition().y : 0.0f; }

void HydraulicLadderController::UpdateLadder() {
    // The height check also protects the division by maxHeight at the end.
    if (!trTop || !(maxHeight > 0)) return;
    const float h = Height();
    // The height lost is shared out in three equal parts. With maxHeight 1.0 and h 0.7, c is 0.1
    // and closed is 0.1 / 0.165, about 0.61, which turns the arms about 27 degrees. At h 0.3, c is
    // 0.23 and closed is held at 1, the full 45 degrees.
    const float c = (maxHeight - h) / 3.0f;
    const float closed = std::clamp(c / sizeLadderPart, 0.0f, 1.0f);
    if (trContainPart) {
        // Limited to the stages recorded in Awake, as the loop indexes their template positions.
        const int stages = std::min(trContainPart->childCount(), static_cast<int>(defLocalPosYPart.size()));
        for (int i = 0; i < stages; ++i) {
            ry::GameObject* stage = trContainPart->child(i);
            // Stage i sinks by i and a half parts: 0.05, 0.15 and 0.25 for c 0.1. Neighbours
            // therefore come closer by exactly c, which is the spacing the arms are fitted to
            // below.
            stage->SetLocalPosition(
                {stage->localPosition().x, defLocalPosYPart[i] - c * (static_cast<float>(i) + 0.5f)});
            if (stage->childCount() >= 2) {
                // The arms reach from stage to stage, so the scissors stay joined.
                const float spacing = StageSpacing() - c;
                const float reach = armLength * std::cos(kArmAngle * closed * ry::kDeg2Rad);
                // A tilted arm covers its length times the cosine of its angle. With armLength
                // 0.44, 27 degrees and a spacing of 0.23, the reach is 0.39 and the scale 0.59. A
                // spacing of zero or less keeps scale 1 rather than flattening or flipping the
                // arm.
                const float stretch = reach > 0 && spacing > 0 ? spacing / reach : 1.0f;
                for (int arm = 0; arm < 2; ++arm) {
                    ry::GameObject* a = stage->child(arm);
                    a->SetLocalRotation((arm == 0 ? kArmAngle : -kArmAngle) * closed);
                    a->SetLocalScale({a->localScale().x, stretch});
                }
            }
        }
    }
    if (trMiddleCollider) trMiddleCollider->SetLocalScale({trMiddleCollider->localScale().x, h / maxHeight});
}

void HydraulicLadderController::MoveTop(float to) {
    tweenTop_.Kill();
    if (!trTop) return;
    tweenTop_ = ry::Tweens::Of(scene())
                    .LocalMoveAxis(trTop.Get(), ry::TweenAxis::Y, to, kSpeed)
                    .SetSpeedBased()
                    .SetEase(ry::Ease::Linear)
                    .SetClock(ry::TweenClock::FixedStep)
                    .OnUpdate([this] { UpdateLadder(); })
                    .OnComplete([this] { Hum(false); });
    // A pinned ladder waits, however it is told to move.
    const bool pinned = dictStatusActions[ActionObjectType::Freeze];
    if (pinned) tweenTop_.Pause();
    Hum(!pinned);
}

void HydraulicLadderController::Hum(bool on) {
    auto* pump = gameObject().GetComponent<ry::AudioSource>();
    if (!pump) return;
    if (!on)
        pump->Stop();
    else if (!pump->IsPlaying())
        pump->Play();
}

void HydraulicLadderController::Active() {
    dictStatusActions[ActionObjectType::Active] = true;
    MoveTop(maxHeight);
}

void HydraulicLadderController::Deactive() {
    dictStatusActions[ActionObjectType::Active] = false;
    MoveTop(minHeight);
}

void HydraulicLadderController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    if (isPin)
        tweenTop_.Pause();
    else
        tweenTop_.Resume();
    // Asks the tween rather than isPin, so unpinning a ladder that has no move to resume does not
    // start the pump.
    Hum(tweenTop_.IsPlaying());
}

void HydraulicLadderController::ShowHighLight(ry::Color colorOverlay) {
    BaseObjectController::ShowHighLight(colorOverlay);
    // The tint is applied opaque, whatever alpha the overlay colour came with.
    colorOverlay.a = 1;
    for (auto& sprite : spriteChilds)
        if (sprite) sprite->SetColor(colorOverlay);
}

void HydraulicLadderController::HideHighLight() {
    BaseObjectController::HideHighLight();
    for (size_t i = 0; i < spriteChilds.size(); ++i)
        if (spriteChilds[i]) spriteChilds[i]->SetColor(spriteColours_[i]);
}

}  // namespace game
