/*
 * Fires confetti bursts limited by a cooldown that Awake reads from the item's data row. Single
 * presses and the hold loop both pass through Active, which checks the pin and the cooldown before
 * Fire plays the sound and the emitters. lastTimeAttack and shots_ carry the cooldown from one
 * shot to the next.
 */
#include "game/explosives/paper_cannon.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "game/objects/hold_fire_loop.hpp"

namespace game {

namespace {

// Confetti of a cannon at scale 0 and at scale 5 (the largest) falls this fast.
constexpr float kLightConfetti = 0.2f;
constexpr float kHeavyConfetti = 0.9f;
constexpr float kLargestScale = 5.0f;

}  // namespace

void PaperCanonController::Awake() {
    BaseObjectController::Awake();
    const auto row = ReadDataRow();
    if (!row) return;
    const std::string& text = row->para1;
    float cooldown = 0;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), cooldown);
    // The whole text has to be one finite number of 0 or more: "1.5" passes, while "1.5s", "-1"
    // and an empty text keep the default and are logged.
    if (error == std::errc() && at == text.data() + text.size() && std::isfinite(cooldown) && cooldown >= 0) {
        delaySpawnBullet = cooldown;
    } else {
        ry::LogError("dataItems, row " + std::string(EnumToString(objectID)) + ", para1 (cooldown): \"" + text +
                     "\" is not a number of seconds; it fires every " + std::to_string(delaySpawnBullet) + " s");
    }
}

void PaperCanonController::OnDisable() { StopHoldFireLoop(tweenHoldActive); }

void PaperCanonController::Active() {
    BaseObjectController::Active();
    if (PinJoint()) return;
    // Before the first shot lastTimeAttack holds no real shot time, so shots_ is tested first and
    // that shot never waits.
    if (shots_ > 0 && !CooledDown(ry::Time::GameTime() - lastTimeAttack, delaySpawnBullet)) return;
    Fire();
}

void PaperCanonController::Fire() {
    lastTimeAttack = ry::Time::GameTime();
    ++shots_;
    if (soundShot) soundShot->Play();
    if (!particleCanon) return;
    // Scale 2.5 gives t = 0.5 and a gravity of 0.2 + 0.7 * 0.5 = 0.55. The absolute value is
    // needed because a mirrored cannon has a negative x scale.
    const float t = std::clamp(std::fabs(gameObject().localScale().x) / kLargestScale, 0.0f, 1.0f);
    // The confetti's colours are separate emitters under the cannon's one.
    std::vector<ry::ParticleEmitter*> emitters;
    particleCanon->gameObject().GetComponentsInChildren(emitters);
    for (ry::ParticleEmitter* e : emitters) {
        e->settings.gravityModifier = kLightConfetti + (kHeavyConfetti - kLightConfetti) * t;
        e->Play();
    }
}

void PaperCanonController::HoldActive() {
    BaseObjectController::HoldActive();
    // The first shot waits out what is left of the cooldown.
    const float wait = shots_ == 0 ? 0.0f : CooldownLeft(ry::Time::GameTime() - lastTimeAttack, delaySpawnBullet);
    // Each tick calls Active, so a cannon that gets pinned while the button is held stops firing
    // without ending the loop.
    StartHoldFireLoop(tweenHoldActive, scene(), this, delaySpawnBullet, wait, [this] { Active(); });
}

void PaperCanonController::StopHoldActive() {
    BaseObjectController::StopHoldActive();
    StopHoldFireLoop(tweenHoldActive);
}

void PaperCanonController::FlipVerticle() {
    ry::Vec2 s = gameObject().localScale();
    s.y = -s.y;
    gameObject().SetLocalScale(s);
}

ry::Vec2 PaperCanonController::GetOffsetPoint2Connected() {
    const ry::GameObject* grip = gameObject().FindRecursive("pointHandHold2");
    if (!grip) {
        ry::LogError("paper cannon \"" + gameObject().name() + "\": the template has no \"pointHandHold2\"");
        return {0, 0};
    }
    const ry::Vec2 s = gameObject().localScale();
    const ry::Vec2 p = grip->localPosition();
    // Only the sign of the scale is applied, not its size: scale (-2, 1) with a grip at (0.4, 0.1)
    // gives (-0.4, 0.1).
    return {p.x * (s.x > 0 ? 1.0f : -1.0f), p.y * (s.y > 0 ? 1.0f : -1.0f)};
}

void PaperCanonController::ReadFields(ry::FieldReader& f, PaperCanonController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("particleCanon", c.particleCanon);
    f.Ref("soundShot", c.soundShot);
}

}  // namespace game
