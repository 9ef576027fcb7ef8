#include "game/core/config/audio_config.hpp"

#include <stdexcept>

namespace game {

const std::map<SoundID, std::string>& AudioConfig::dictAudioPaths() {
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
    };
    return table;
}

const std::string& AudioConfig::PathOf(SoundID sound) {
    auto it = dictAudioPaths().find(sound);
    if (it == dictAudioPaths().end()) throw std::out_of_range("AudioConfig: no clip path for " + DescribeEnum(sound));
    return it->second;
}

}  // namespace game
