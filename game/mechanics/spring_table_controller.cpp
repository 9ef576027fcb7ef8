/*
 * Keeps a spring table's drawn parts in step with its physical roof. Awake finds the parts by name
 * and records the roof's rest height and slider limits, the references that FollowRoof and Resize
 * later measure against. While the component is enabled, an endless tween on the fixed-step clock
 * calls FollowRoof, which poses springs and braces from the roof's height and sounds a deep press.
 * Parts the template lacks are skipped.
 */
#include "game/mechanics/spring_table_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/mechanics/mechanism_para.hpp"

namespace game {

namespace {
// A spring that holds a crate, for rows without a strength.
constexpr float kFallbackStrength = 2000.0f;
// A press deeper than this share of the rest height twangs the springs; the
// roof has to come back above the second share before it twangs again.
constexpr float kTwangBelow = 0.85f;
constexpr float kTwangRearm = 0.95f;
// Length of one lap of the endless per-step loop (its value is unused).
constexpr float kLoopSeconds = 1.0f;
}  // namespace

void SpringTableController::ReadFields(ry::FieldReader& f, SpringTableController& c) {
    BaseObjectController::ReadFields(f, c);
}

void SpringTableController::Awake() {
    BaseObjectController::Awake();
    ry::GameObject& self = gameObject();
    const std::string what = "spring table \"" + self.name() + "\": ";
    trRoof = self.FindRecursive("roof");
    if (trRoof) {
        sliderJointSpring = trRoof->GetComponent<ry::SliderJoint>();
        relativeJoint_ = trRoof->GetComponent<ry::RelativeJoint>();
        // Where the template places the roof counts as its rest height, the divisor in FollowRoof.
        defLocalHeight = trRoof->localPosition().y;
    } else {
        ry::LogError(what + "the template has no \"roof\"; the table does not spring");
    }
    if (trRoof && !sliderJointSpring) ry::LogError(what + "the roof has no slider joint");
    if (sliderJointSpring)
        defLimitTranslation = {sliderJointSpring->lowerTranslation(), sliderJointSpring->upperTranslation()};
    trContainDiagonal = self.FindRecursive("containDiagonal");
    if (trContainDiagonal && trContainDiagonal->childCount() >= 2) {
        trDiagonal1 = trContainDiagonal->child(0);
        trDiagonal2 = trContainDiagonal->child(1);
        defLocalPosDiagonal = trContainDiagonal->localPosition().y;
    } else {
        ry::LogError(what + "the template has no \"containDiagonal\" with two braces");
    }
    trContainSpring = self.FindRecursive("containSping");
    if (!trContainSpring) ry::LogError(what + "the template has no \"containSping\"");
    // Without a data row the joint keeps the force set in the template.
    if (relativeJoint_)
        if (auto row = ReadDataRow())
            relativeJoint_->SetMaxForce(
                ReadMechanismPara(row->para1, "para1 (spring strength)", kFallbackStrength, self, objectID));
}

void SpringTableController::OnEnable() {
    // Killing the old loop first keeps a repeated enable from running FollowRoof twice a step.
    everyStep_.Kill();
    everyStep_ = ry::Tweens::Of(scene())
                     .DelayedCall(kLoopSeconds, [] {}, this)
                     .SetEase(ry::Ease::Linear)
                     .SetLoops(-1)
                     .SetClock(ry::TweenClock::FixedStep)
                     .OnUpdate([this] { FollowRoof(); });
}

void SpringTableController::OnDisable() {
    everyStep_.Kill();
    everyStep_ = {};
}

void SpringTableController::Resize(float _scale) {
    BaseObjectController::Resize(_scale);
    // How far the roof may sink grows with the table; it never rises above its rest.
    currentLimitTransation = {std::fabs(gameObject().localScale().y) * defLimitTranslation.x, 0.0f};
    // Limits are worked out from the template's values, not the current ones, so repeated resizes
    // do not compound: a lower limit of -0.4 at y scale 1.5 gives -0.6.
    if (sliderJointSpring) sliderJointSpring->SetLimits(currentLimitTransation.x, currentLimitTransation.y);
}

void SpringTableController::FollowRoof() {
    // Written as a negated test so that a NaN height is turned away along with zero and negative
    // ones.
    if (!trRoof || !(defLocalHeight > 0)) return;
    const float y = trRoof->localPosition().y;
    percentSizeToDef = y / defLocalHeight;
    const float p = std::clamp(percentSizeToDef, 0.0f, 1.0f);
    // The springs take the unclamped share and so stretch past 1 when the roof overshoots; the
    // braces use the clamped one.
    if (trContainSpring) trContainSpring->SetLocalScale({trContainSpring->localScale().x, percentSizeToDef});
    if (trContainDiagonal) trContainDiagonal->SetLocalPosition({trContainDiagonal->localPosition().x, y * 0.5f});
    // Flat at rest, folded as the roof sinks: at p = 0.6 the braces stand at +18 and -18 degrees.
    if (trDiagonal1) trDiagonal1->SetLocalRotation(maxAngleDiagonal * (1 - p));
    if (trDiagonal2) trDiagonal2->SetLocalRotation(-maxAngleDiagonal * (1 - p));
    if (p > kTwangRearm) armed_ = true;
    // A press to 0.8 sounds once; bouncing between 0.8 and 0.9 stays silent until the roof passes
    // 0.95.
    if (armed_ && p < kTwangBelow) {
        armed_ = false;
        if (auto* twang = gameObject().GetComponent<ry::AudioSource>()) twang->Play();
    }
}

}  // namespace game
