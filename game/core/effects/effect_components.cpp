/*
 * Turns template fields into the four effect components. Each builder adds its component to the
 * object, fills it from the field reader, reports values that break its rules and returns it.
 * RegisterEffectComponents ties the builders to the type names that templates use.
 */
#include "game/core/effects/effect_components.hpp"

#include <string>

#include "engine/resources/asset_paths.hpp"
#include "engine/resources/component_registry.hpp"
#include "game/core/effects/auto_despawn.hpp"
#include "game/core/effects/auto_disable.hpp"
#include "game/core/effects/my_particle.hpp"
#include "game/core/effects/my_spawn_particle.hpp"

namespace game {
namespace {

float ReadDelay(ry::FieldReader& f) {
    float delay = f.Float("timeDelay", 1.0f);
    // Written as a negated test so that NaN is reported as well as negative delays; 0 passes.
    if (!(delay >= 0.0f)) f.Error("timeDelay", "the delay must be 0 or more seconds");
    return delay;
}

ry::Component* BuildAutoDeSpawn(ry::FieldReader& f, ry::GameObject& go) {
    auto* c = go.AddComponent<AutoDeSpawn>();
    c->timeDelay = ReadDelay(f);
    c->ignoreTimescale = f.Bool("ignoreTimescale", false);
    return c;
}

ry::Component* BuildAutoDisable(ry::FieldReader& f, ry::GameObject& go) {
    auto* c = go.AddComponent<AutoDisable>();
    c->timeDelay = ReadDelay(f);
    c->ignoreTimescale = f.Bool("ignoreTimescale", false);
    return c;
}

ry::Component* BuildMyParticle(ry::FieldReader& f, ry::GameObject& go) {
    auto* c = go.AddComponent<MyParticle>();
    c->minSpeed = f.Float("minSpeed", c->minSpeed);
    c->maxSpeed = f.Float("maxSpeed", c->maxSpeed);
    // Equal speeds are allowed. A template that sets only minSpeed to 3 is reported, because
    // maxSpeed keeps its default of 2.
    if (c->minSpeed < 0.0f || c->maxSpeed < c->minSpeed)
        f.Error("maxSpeed", "speeds must satisfy 0 <= minSpeed <= maxSpeed");
    return c;
}

ry::Component* BuildMySpawnParticle(ry::FieldReader& f, ry::GameObject& go) {
    auto* c = go.AddComponent<MySpawnParticle>();
    c->particlePrefab = f.RequireString("particlePrefab");
    // Checked by file only: loading it here would nest template loads.
    if (!c->particlePrefab.empty() &&
        (!ry::IsSafeResourcePath(c->particlePrefab) ||
         !ry::FindAssetFile("templates/" + c->particlePrefab + ".json")))
        f.Error("particlePrefab", "no template '" + c->particlePrefab + "'");
    c->minEmision = f.Int("minEmision", c->minEmision);
    c->maxEmision = f.Int("maxEmision", c->maxEmision);
    // The upper bound must be larger because it is never drawn: 5 and 6 always give 5, while 5 and
    // 5 would leave nothing to draw.
    if (c->minEmision < 1 || c->maxEmision <= c->minEmision)
        f.Error("maxEmision", "emission counts must satisfy 1 <= minEmision < maxEmision (maxEmision is exclusive)");
    c->isLoop = f.Bool("isLoop", false);
    f.Ref("trSpawnPoint", c->trSpawnPoint);
    return c;
}

}  // namespace

// These strings are the type names written in templates, so renaming one here means changing the
// templates too.
void RegisterEffectComponents(ry::ComponentRegistry& registry) {
    registry.Register("AutoDeSpawn", BuildAutoDeSpawn);
    registry.Register("AutoDisable", BuildAutoDisable);
    registry.Register("MyParticle", BuildMyParticle);
    registry.Register("MySpawnParticle", BuildMySpawnParticle);
}

}  // namespace game
