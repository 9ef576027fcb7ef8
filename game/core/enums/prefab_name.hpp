/*
 * Pairs each template key with a fixed number and lets GAME_DEFINE_ENUM turn the list into the
 * PrefabName enum. PrefabsMgr wraps such a value in an EnumKey, which holds the enum's type as
 * well as the number, so a PrefabName and an ObjectID with equal numbers stay separate entries.
 * Asking GetPrefab for a name then loads the template behind its path on first use.
 */
#pragma once
// Effect, projectile and tool templates loaded by path (PrefabConfig::PrefabPath).

#include "game/core/enums/enum_traits.hpp"

namespace game {

// The numbers run from 0 to 53 without a gap or repeat. Keep them unique: two names with one
// number would be the same key.
#define GAME_PREFAB_NAME_LIST(X) \
    X(BaseCube, 0) \
    X(BloodEffect, 1) \
    X(BloodGreenEffect, 2) \
    X(BloodSplash, 3) \
    X(TextureFreeze, 4) \
    X(LightningExplosion, 5) \
    X(BulletPistol, 6) \
    X(BulletAk47, 7) \
    X(BulletShotGun, 8) \
    X(BulletSniper, 9) \
    X(BulletPlasma, 10) \
    X(Arrow, 11) \
    X(CrossbowArrow, 12) \
    X(BulletMinigun, 13) \
    X(Rocket, 14) \
    X(BulletAr15, 15) \
    X(BulletPKM, 16) \
    X(BulletCeilingTurret, 17) \
    X(BulletNavalTurret, 18) \
    X(BulletSonicGun, 19) \
    X(BulletGravityGun, 20) \
    X(BloodSpark, 21) \
    X(PlasticSpark, 22) \
    X(MetalSpark, 23) \
    X(BrickSpark, 24) \
    X(WoodSpark, 25) \
    X(PlasticSparkLoop, 26) \
    X(MetalSparkLoop, 27) \
    X(BrickSparkLoop, 28) \
    X(WoodSparkLoop, 29) \
    X(RocketExplosion, 30) \
    X(GrenadeExplosion, 31) \
    X(TimeBombExplosion, 32) \
    X(LandmineExplosion, 33) \
    X(FireworkExplosion, 34) \
    X(TomahawkExplosion, 35) \
    X(BombExplosion, 36) \
    X(BlastExplosion, 37) \
    X(PetrolBombExplosion, 38) \
    X(GlassBreakEffect, 39) \
    X(BeowulfBlastExplosion, 40) \
    X(RobotBombExplosion, 41) \
    X(LineConnectPreview, 42) \
    X(Rope, 43) \
    X(WoodLath, 44) \
    X(SteelBar, 45) \
    X(Elastic, 46) \
    X(SpringSpiral, 47) \
    X(RectangeMultilSelect, 48) \
    X(EffectSpawnItem, 49) \
    X(ClusterBombPart1, 50) \
    X(ClusterBombPart2, 51) \
    X(ClusterBombPart3, 52) \
    X(StoneProjectile, 53)

// Expanding the list here keeps the values in one place.
GAME_DEFINE_ENUM(PrefabName, GAME_PREFAB_NAME_LIST)

}  // namespace game
