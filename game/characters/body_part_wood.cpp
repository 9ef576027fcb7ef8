/*
 * Kills the human when a joint breaks or fire takes hold, and chars the part's texture. Ignite
 * starts CharRoutine, which burns one pixel per random wait through BurnProgress and keeps
 * currentStageBurn_ up to date.
 */
#include "game/characters/body_part_wood.hpp"

#include "engine/core/random.hpp"
#include "game/characters/body_texture.hpp"
#include "game/characters/burn_progress.hpp"

namespace game {

void BodyPartWood::OnJointBreak(ry::Joint& joint) {
    if (Hinge()) KillHuman();
    BodyPartMaterial::OnJointBreak(joint);
}

void BodyPartWood::Ignite() {
    ShowFire();
    corouBurn = StartRoutine(CharRoutine());
}

ry::Routine BodyPartWood::CharRoutine() {
    const BodyMaterialFamily& family = Family();
    BodyTexture* art = PartTexture();
    if (!art) co_return;
    // Pixels are listed once, here, so the burn covers what was visible at ignition.
    BurnProgress burn(art->texture(), family);
    KillHuman();
    co_await ry::WaitSeconds(ry::Random::Range(family.burnTickMin, family.burnTickMax));
    while (burn.Tick(art->texture())) {
        currentStageBurn_ = burn.stage();
        co_await ry::WaitSeconds(ry::Random::Range(family.burnTickMin, family.burnTickMax));
    }
    currentStageBurn_ = burn.stage();
    PutOutFire();
}

}  // namespace game
