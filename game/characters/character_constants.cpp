/*
 * Hands out one fixed set of tuning values per human kind. The sets are built on first use and
 * shared by reference, so callers may keep the result.
 */
#include "game/characters/character_constants.hpp"

namespace game {

const CharacterConstants& ConstantsOf(CharacterType type) {
    // Values follow the struct's field order, so swapping two floats still compiles. The nullopt
    // means no health share kills this kind.
    static const CharacterConstants tomato{
        ObjectID::TomatoMan, MaterialType::Meat, 1.1f, 0.8f, -0.5f, std::nullopt, -5.0f, -7.0f};
    static const CharacterConstants plastic{
        ObjectID::PlasticMan, MaterialType::Plastic, 1.2f, 0.72f, -0.36f, 0.75f, -6.0f, -6.0f};
    static const CharacterConstants metal{
        ObjectID::MetalMan, MaterialType::Metal, 1.2f, 0.8f, -0.4f, 0.5f, -5.0f, -9.0f};
    static const CharacterConstants wood{
        ObjectID::WoodMan, MaterialType::Wood, 1.2f, 0.72f, -0.36f, 0.75f, -6.0f, -6.0f};
    switch (type) {
        case CharacterType::Tomato: return tomato;
        case CharacterType::Plastic: return plastic;
        case CharacterType::Metal: return metal;
        case CharacterType::WoodMan: return wood;
    }
    // A value outside the enum gets the tomato set.
    return tomato;
}

}  // namespace game
