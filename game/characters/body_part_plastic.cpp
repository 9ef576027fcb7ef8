/*
 * Melts a burning plastic part away pixel by pixel. Ignite shows the effects and starts
 * MeltRoutine, which kills the human, then takes one queued pixel and some health per tick until
 * the queue is empty and Vanish hides the part. The fire meanwhile spreads through the shared
 * StartBurn.
 */
#include "game/characters/body_part_plastic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/body_texture.hpp"
#include "game/characters/plastic_melt.hpp"

namespace game {

namespace {

// Pixels melted between two drips of sound.
constexpr int kPixelsPerDrip = 60;

}  // namespace

void BodyPartPlastic::Awake() {
    BodyPartMaterial::Awake();
    goPlasticSmeltEffect = gameObject().FindChild("plasticSmeltEffect");
    if (goPlasticSmeltEffect) goPlasticSmeltEffect->SetActive(false);
}

void BodyPartPlastic::OnJointBreak(ry::Joint& joint) {
    if (Hinge()) KillHuman();
    BodyPartMaterial::OnJointBreak(joint);
}

void BodyPartPlastic::Ignite() {
    ShowFire();
    if (goPlasticSmeltEffect) goPlasticSmeltEffect->SetActive(true);
    corouBurn = StartRoutine(MeltRoutine());
}

ry::Routine BodyPartPlastic::MeltRoutine() {
    const BodyMaterialFamily& family = Family();
    BodyTexture* art = PartTexture();
    if (!art) co_return;
    // Done before the first wait, so the human dies as the melting starts and not when the last
    // pixel goes.
    KillHuman();
    MeltQueue melt(art->texture());
    int melted = 0;
    while (!melt.empty()) {
        co_await ry::WaitSeconds(ry::Random::Range(family.burnTickMin, family.burnTickMax));
        SetHealth(currentHealth - family.burnHealthPerTick);
        melt.MeltOne(art->texture());
        // The count is tested before it grows, so the drip sounds at pixel 1, then at 61, 121 and
        // so on.
        if (melted++ % kPixelsPerDrip == 0) PlaySound(SoundID::MeltDrip);
    }
    Vanish();
}

void BodyPartPlastic::Vanish() {
    // The part stays in the scene, hidden and untouchable: the head carries
    // the whole human, which must stay listed (and deletable) though dead.
    meltedAway_ = true;
    if (ry::SpriteRenderer* sprite = PartSprite()) sprite->SetEnabled(false);
    // A part can carry several colliders; one left enabled would still be bumped though nothing is
    // drawn there.
    for (ry::Collider* c : gameObject().GetComponents<ry::Collider>()) c->SetEnabled(false);
    if (goFireEffect) goFireEffect->SetActive(false);
    if (goPlasticSmeltEffect) goPlasticSmeltEffect->SetActive(false);
}

}  // namespace game
