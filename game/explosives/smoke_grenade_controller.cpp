/*
 * Smoke that runs once. Awake settles how long it lasts; the first Active picks a colour, starts
 * the emitter and sound, and books a delayed call that stops the emitter. isUsed turns later
 * Active calls away before they touch the smoke, and tweenStop_ holds the pending stop so that
 * disabling can cancel it.
 */
#include "game/explosives/smoke_grenade_controller.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/particles_emitter.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/core/enums/enum_traits.hpp"

namespace game {

void SmokeGrenadeController::Awake() {
    BaseExplosiveObject::Awake();
    // para1 is how long it smokes; the base has read it as a radius it never uses.
    timeActive = RadiusEffect();
    // Written as a negation so that NaN falls back to 5 s too, as 0 and negative values do.
    if (!(timeActive > 0)) {
        ry::LogError("dataItems, row " + std::string(EnumToString(objectID)) +
                     ", para1 (seconds of smoke): must be above 0; it smokes for 5 s");
        timeActive = 5.0f;
    }
}

void SmokeGrenadeController::OnDisable() {
    // Cancels the stop booked by Active, so it does not outlive this spell of being enabled.
    tweenStop_.Kill();
    tweenStop_ = {};
    BaseExplosiveObject::OnDisable();
}

bool SmokeGrenadeController::IsSmoking() const { return particleSmoke && particleSmoke->IsEmitting(); }

void SmokeGrenadeController::Active() {
    BaseExplosiveObject::Active();
    if (isUsed) return;
    isUsed = true;
    if (!particleSmoke) return;
    if (!colorsSmoke.empty()) {
        // pick indexes the list directly, so the upper bound has to be exclusive: three colours
        // give 0, 1 or 2.
        const int pick = ry::Random::Range(0, static_cast<int>(colorsSmoke.size()));
        particleSmoke->settings.startColor = colorsSmoke[static_cast<size_t>(pick)];
    }
    particleSmoke->Play();
    if (soundSmoke) soundSmoke->Play();
    tweenStop_ = ry::Tweens::Of(scene()).DelayedCall(timeActive, [this] {
        if (particleSmoke) particleSmoke->Stop();
    }, this);
}

void SmokeGrenadeController::ReadFields(ry::FieldReader& f, SmokeGrenadeController& c) {
    BaseObjectController::ReadFields(f, c);
    f.Ref("particleSmoke", c.particleSmoke);
    f.Ref("soundSmoke", c.soundSmoke);
    const std::vector<float> flat = f.Floats("colorsSmoke");
    if (flat.size() % 4 != 0) {
        f.Error("colorsSmoke", "needs four numbers (r, g, b, a) per colour, got " + std::to_string(flat.size()));
        return;
    }
    c.colorsSmoke.clear();
    // Eight numbers give i = 0 and 4, so two colours. An empty list passes the check above and
    // leaves no colours; Active then keeps the emitter's own start colour.
    for (size_t i = 0; i + 3 < flat.size(); i += 4) c.colorsSmoke.push_back({flat[i], flat[i + 1], flat[i + 2], flat[i + 3]});
}

}  // namespace game
