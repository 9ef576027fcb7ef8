/*
 * Registers the template paths of effects, projectiles, tools and maps, and looks them up by
 * enumeration key. The rows sit in a constant array, which the first lookup copies into a map;
 * later lookups use that same map. A request by PrefabName or MapName is first turned into an
 * EnumKey, so both enumerations share one search. A new template needs only a new row in the
 * array.
 */
#include "game/core/config/prefab_config.hpp"

#include "game/core/config/table_lookup.hpp"

namespace game {
namespace {

// Holds the path as a plain pointer so that the whole array can be a compile-time constant; the
// std::string copies are made only when the map is built.
struct PathRow {
    EnumKey key;
    const char* path;
};

// Shortens the prefab rows below. It accepts only PrefabName, which is why the map rows call
// EnumKey::Of themselves.
constexpr EnumKey P(PrefabName n) { return EnumKey::Of(n); }

// Row order does not affect lookups, because the map sorts by key. Paths have to be written out,
// as they do not follow from the enumerator names: Rocket is "Bullets/rocketM72" and SpringSpiral
// is "Tools/Spring".
constexpr PathRow kPaths[] = {
    {P(PrefabName::BaseCube), "Other/BaseCube"},
    {EnumKey::Of(MapName::Map1), "Maps/map1"},
    {EnumKey::Of(MapName::Map2), "Maps/map2"},
    {EnumKey::Of(MapName::Map3), "Maps/map3"},
    {P(PrefabName::BloodEffect), "Effects/effectBlood"},
    {P(PrefabName::BloodGreenEffect), "Effects/effectGreenBlood"},
    {P(PrefabName::BloodSplash), "Effects/bloodSplash"},
    {P(PrefabName::TextureFreeze), "Other/freeze"},
    {P(PrefabName::LightningExplosion), "Effects/ElectricShock"},
    {P(PrefabName::BulletPistol), "Bullets/bulletPistol"},
    {P(PrefabName::BulletAk47), "Bullets/bulletAk47"},
    {P(PrefabName::BulletShotGun), "Bullets/bulletShotgun"},
    {P(PrefabName::BulletSniper), "Bullets/bulletSniper"},
    {P(PrefabName::BulletPlasma), "Bullets/bulletPlasma"},
    {P(PrefabName::Arrow), "Bullets/arrow"},
    {P(PrefabName::CrossbowArrow), "Bullets/crossbowArrow"},
    {P(PrefabName::BulletMinigun), "Bullets/bulletMinigun"},
    {P(PrefabName::Rocket), "Bullets/rocketM72"},
    {P(PrefabName::BulletAr15), "Bullets/bulletAr15"},
    {P(PrefabName::BulletPKM), "Bullets/bulletPKM"},
    {P(PrefabName::BulletCeilingTurret), "Bullets/bulletCeilingTurret"},
    {P(PrefabName::BulletNavalTurret), "Bullets/BulletNaval"},
    {P(PrefabName::BulletSonicGun), "Bullets/sonicWave"},
    {P(PrefabName::BulletGravityGun), "Bullets/bulletGravitygun"},
    {P(PrefabName::BloodSpark), "Effects/bloodSparkParticle"},
    {P(PrefabName::PlasticSpark), "Effects/plasticSparkParticle"},
    {P(PrefabName::PlasticSparkLoop), "Effects/plasticSparkParticleLoop"},
    {P(PrefabName::MetalSpark), "Effects/metalSparkParticle"},
    {P(PrefabName::MetalSparkLoop), "Effects/metalSparkParticleLoop"},
    {P(PrefabName::BrickSpark), "Effects/brickSparkParticle"},
    {P(PrefabName::BrickSparkLoop), "Effects/brickSparkParticleLoop"},
    {P(PrefabName::WoodSpark), "Effects/woodSparkParticle"},
    {P(PrefabName::WoodSparkLoop), "Effects/woodSparkParticleLoop"},
    {P(PrefabName::RocketExplosion), "Effects/RocketExplosion"},
    {P(PrefabName::LineConnectPreview), "Other/LineConnectPreview"},
    {P(PrefabName::Rope), "Tools/Rope"},
    {P(PrefabName::WoodLath), "Tools/WoodLath"},
    {P(PrefabName::SteelBar), "Tools/SteelBar"},
    {P(PrefabName::Elastic), "Tools/Elastic"},
    {P(PrefabName::SpringSpiral), "Tools/Spring"},
    {P(PrefabName::GrenadeExplosion), "Effects/GrenadeExplosion"},
    {P(PrefabName::TimeBombExplosion), "Effects/TimeBombExplosion"},
    {P(PrefabName::LandmineExplosion), "Effects/LandmineExplosion"},
    {P(PrefabName::FireworkExplosion), "Effects/fireworkExplosion"},
    {P(PrefabName::TomahawkExplosion), "Effects/TomahawkExplosion"},
    {P(PrefabName::BombExplosion), "Effects/BombExplosion"},
    {P(PrefabName::BlastExplosion), "Effects/BlastExplosion"},
    {P(PrefabName::PetrolBombExplosion), "Effects/PetrolBombExplosion"},
    {P(PrefabName::GlassBreakEffect), "Effects/GlassBreakEffect"},
    {P(PrefabName::BeowulfBlastExplosion), "Effects/BeowulfBlastExplosion"},
    {P(PrefabName::RobotBombExplosion), "Effects/RobotBombExplosion"},
    {P(PrefabName::RectangeMultilSelect), "Other/RectangeMultilSelect"},
    {P(PrefabName::EffectSpawnItem), "Effects/EffectSpawnItem"},
    {P(PrefabName::ClusterBombPart1), "Other/ClusterBombPart1"},
    {P(PrefabName::ClusterBombPart2), "Other/ClusterBombPart2"},
    {P(PrefabName::ClusterBombPart3), "Other/ClusterBombPart3"},
    {P(PrefabName::StoneProjectile), "Other/StoneProjectile"},
};

}  // namespace

const std::map<EnumKey, std::string>& PrefabConfig::PrefabPath() {
    // The lambda runs once, on the first call; the language makes other threads calling at that
    // moment wait until the map is complete. After that the map is only read.
    static const std::map<EnumKey, std::string> table = [] {
        std::map<EnumKey, std::string> m;
        // emplace leaves an existing entry alone, so if a key were listed twice the first row
        // would win and the later one would be dropped silently.
        for (const PathRow& row : kPaths) m.emplace(row.key, row.path);
        return m;
    }();
    return table;
}

// The overloads for PrefabName and MapName end up here: MapName::Map2 becomes its EnumKey and
// finds "Maps/map2". Check the result before dereferencing it, since a key without a row gives
// null.
const std::string* PrefabConfig::PathOf(EnumKey key) { return FindEntry(PrefabPath(), key); }

}  // namespace game
