/*
 * Declares the item kinds and their name table from one list, so an entry added to the list gains
 * its number and its name together. The numbers run from 0 to 104 without gaps, and None sits in
 * the middle of them at 35. A zero-initialised ObjectID is therefore Knife, not None, and code
 * that needs "no item" must set None explicitly.
 */
#pragma once
// Every kind of item the player can spawn; None (35) is no item.

#include "game/core/enums/enum_traits.hpp"

namespace game {

// Numbers and spellings both serve as keys: the readers in enum_traits.hpp match a name as spelled
// here, or a listed number. Renaming RocketLaucher would make text with the present spelling
// unreadable, and renumbering would change what a stored number means.
#define GAME_OBJECTID_LIST(X) \
    X(Knife, 0) \
    X(Katana, 1) \
    X(Axe, 2) \
    X(LightSaberBlue, 3) \
    X(LightSaberRed, 4) \
    X(Chainsaw, 5) \
    X(CrossbowArrow, 6) \
    X(PowerHammer, 7) \
    X(IceSword, 8) \
    X(Pistol, 9) \
    X(Ak47, 10) \
    X(Shotgun, 11) \
    X(Sniper, 12) \
    X(PlasmaGun, 13) \
    X(Crossbow, 14) \
    X(MiniGun, 15) \
    X(RocketLaucher, 16) \
    X(Flamethrowers, 17) \
    X(Grenade, 18) \
    X(TimeBomb, 19) \
    X(LandMine, 20) \
    X(Firework, 21) \
    X(Tomahawk, 22) \
    X(Bomb, 23) \
    X(Wall, 24) \
    X(Wood, 25) \
    X(Steel, 26) \
    X(TomatoMan, 27) \
    X(PlasticMan, 28) \
    X(MetalMan, 29) \
    X(Rope, 30) \
    X(WoodLath, 31) \
    X(SteelBar, 32) \
    X(Spring, 33) \
    X(Elastic, 34) \
    X(None, 35) \
    X(WallHorz, 36) \
    X(SteelHorz, 37) \
    X(Blast, 38) \
    X(Pull, 39) \
    X(Lightning, 40) \
    X(Fire, 41) \
    X(SyringeAcid, 42) \
    X(SyringeDead, 43) \
    X(SyringeZombie, 44) \
    X(PetrolBomb, 45) \
    X(DroneBomb, 46) \
    X(Motobike, 47) \
    X(PickupTruck, 48) \
    X(BaseballBat, 49) \
    X(Pike, 50) \
    X(Trident, 51) \
    X(Glass, 52) \
    X(Iron1ton, 53) \
    X(BrickCube, 54) \
    X(Ar15, 55) \
    X(PKM, 56) \
    X(TeslaGun, 57) \
    X(CeilingTurret, 58) \
    X(GatlingTurret, 59) \
    X(NavalTurret, 60) \
    X(SyringeRevive, 61) \
    X(MilitaryVest, 62) \
    X(Jetpack, 63) \
    X(MilitaryTrousers, 64) \
    X(MilitaryHelmet, 65) \
    X(MilitaryBoots, 66) \
    X(JohnwickVest, 67) \
    X(JohnwickTrousers, 68) \
    X(JohnwickHelmet, 69) \
    X(JohnwickBoots, 70) \
    X(MedicalVest, 71) \
    X(MedicalTrousers, 72) \
    X(MedicalHelmet, 73) \
    X(MedicalBoots, 74) \
    X(RockmanArmor, 75) \
    X(RockmanTrousers, 76) \
    X(RockmanHelmet, 77) \
    X(RockmanBoots, 78) \
    X(MotorArmor, 79) \
    X(MotorTrousers, 80) \
    X(MotorHelmet, 81) \
    X(MotorBoots, 82) \
    X(SmokeGrenade, 83) \
    X(YonduArrow, 84) \
    X(ClusterBomb, 85) \
    X(MiniClusterBomb, 86) \
    X(SpringTable, 87) \
    X(HydraulicLadder, 88) \
    X(StoneWall, 89) \
    X(Jeep, 90) \
    X(SonicGun, 91) \
    X(TankT90, 92) \
    X(OpticBlast, 93) \
    X(Beowulf, 94) \
    X(Aquila, 95) \
    X(WoodMan, 96) \
    X(PaperCanon, 97) \
    X(AlienBug, 98) \
    X(MetalWheel, 99) \
    X(WoodWheel, 100) \
    X(GravityGun, 101) \
    X(Trap, 102) \
    X(RobotBomb, 103) \
    X(Trebuchet, 104)

// A successful parse can still be None, since "35" names a listed value, while "105" gives
// nullopt.
GAME_DEFINE_ENUM(ObjectID, GAME_OBJECTID_LIST)

}  // namespace game
