/*
 * Ties one-shot sounds to the resource paths of their templates through one constant table, which
 * the lookup by sound searches without ever adding to it.
 */
#include "game/core/config/audio_config.hpp"

#include "game/core/config/table_lookup.hpp"

namespace game {

const std::map<SoundID, std::string>& AudioConfig::dictAudioPaths() {
    // Filled on the first call, so code that runs during static initialisation still finds it
    // complete. Paths are spelled out because they don't always match the enumerator:
    // BulletNavalExplosion has a small b in its path. A sound listed twice would silently keep
    // just one path.
    static const std::map<SoundID, std::string> table = {
        {SoundID::BombExplosion, "Sounds/BombExplosion"},
        {SoundID::FireworkExplosion, "Sounds/FireworkExplosion"},
        {SoundID::GrenadeExplosion, "Sounds/GrenadeExplosion"},
        {SoundID::LandmineExplosion, "Sounds/LandmineExplosion"},
        {SoundID::TimeBombExplosion, "Sounds/TimeBombExplosion"},
        {SoundID::TomahawkExplosion, "Sounds/TomahawkExplosion"},
        {SoundID::SteelHit, "Sounds/SteelHit"},
        {SoundID::WallBreak, "Sounds/WallBreak"},
        {SoundID::WoodBreak, "Sounds/WoodBreak"},
        {SoundID::WallHit, "Sounds/WallHit"},
        {SoundID::BulletNavalExplosion, "Sounds/bulletNavalExplosion"},
        {SoundID::FleshHit, "Sounds/FleshHit"},
        {SoundID::LimbTear, "Sounds/LimbTear"},
        {SoundID::BurnSizzle, "Sounds/BurnSizzle"},
        {SoundID::FreezeCrackle, "Sounds/FreezeCrackle"},
        {SoundID::MeltDrip, "Sounds/MeltDrip"},
        {SoundID::PlasticHit, "Sounds/PlasticHit"},
        {SoundID::RobotHit, "Sounds/RobotHit"},
        {SoundID::WoodKnock, "Sounds/WoodKnock"},
        {SoundID::WallCrack, "Sounds/WallCrack"},
        {SoundID::WoodBurn, "Sounds/WoodBurn"},
        {SoundID::GlassShatter, "Sounds/GlassShatter"},
    };
    return table;
}

// The pointer leads into the static table, so callers may keep it but must not free it.
const std::string* AudioConfig::PathOf(SoundID sound) { return FindEntry(dictAudioPaths(), sound); }

}  // namespace game
