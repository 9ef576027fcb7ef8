/*
 * Defines the identifiers of the one-shot sounds from a single list, which yields both the
 * enumerators and their name table.
 */
#pragma once
// One-shot sounds (AudioConfig::dictAudioPaths).

#include "game/core/enums/enum_traits.hpp"

namespace game {

// Each number is explicit, so moving a row leaves every value unchanged.
#define GAME_SOUNDID_LIST(X) \
    X(BombExplosion, 0) \
    X(FireworkExplosion, 1) \
    X(GrenadeExplosion, 2) \
    X(LandmineExplosion, 3) \
    X(TimeBombExplosion, 4) \
    X(TomahawkExplosion, 5) \
    X(SteelHit, 6) \
    X(WallBreak, 7) \
    X(WoodBreak, 8) \
    X(WallHit, 9) \
    X(BulletNavalExplosion, 10) \
    X(FleshHit, 11) \
    X(LimbTear, 12) \
    X(BurnSizzle, 13) \
    X(FreezeCrackle, 14) \
    X(MeltDrip, 15) \
    X(PlasticHit, 16) \
    X(RobotHit, 17) \
    X(WoodKnock, 18) \
    X(WallCrack, 19) \
    X(WoodBurn, 20) \
    X(GlassShatter, 21)

// EnumFromNumber<SoundID>(21) gives GlassShatter, while 22 is unlisted and gives nullopt.
GAME_DEFINE_ENUM(SoundID, GAME_SOUNDID_LIST)

}  // namespace game
