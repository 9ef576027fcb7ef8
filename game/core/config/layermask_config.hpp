#pragma once
// Physics layer names the game relies on, and the masks built from them. The
// layers themselves (numbers, collision matrix) belong to the physics settings;
// numbers are looked up by name through ry::ResolveLayerName, which the physics
// module answers.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

struct LayermaskConfig {
    static constexpr std::string_view Layer_NoTrigger = "NoTriggerAll";
    static constexpr std::string_view Layer_TriggerGround = "TriggerGround";
    static constexpr std::string_view Layer_Ground = "Ground";
    static constexpr std::string_view Layer_Human = "Human";
    static constexpr std::string_view Layer_Human1 = "Human1";
    static constexpr std::string_view Layer_Human2 = "Human2";
    static constexpr std::string_view Layer_Human3 = "Human3";
    static constexpr std::string_view Layer_Human4 = "Human4";
    static constexpr std::string_view Layer_Human5 = "Human5";
    static constexpr std::string_view Layer_Human6 = "Human6";
    static constexpr std::string_view Layer_Human7 = "Human7";
    static constexpr std::string_view Layer_Human8 = "Human8";
    static constexpr std::string_view Layer_Human9 = "Human9";
    static constexpr std::string_view Layer_Human10 = "Human10";
    static constexpr std::string_view Layer_Human11 = "Human11";
    static constexpr std::string_view Layer_Human12 = "Human12";
    static constexpr std::string_view Layer_Weapon = "Weapon";
    static constexpr std::string_view Layer_WeaponInside = "InsideBody";
    static constexpr std::string_view Layer_TeamRed = "TeamRed";
    static constexpr std::string_view Layer_TeamGreen = "TeamGreen";
    static constexpr std::string_view Layer_TeamYellow = "TeamYellow";
    static constexpr std::string_view Layer_Clothes = "Clothes";

    // The twelve numbered human layers, Human1 first: each human on the map gets
    // one of these (or "Human") so that its own parts never collide.
    static constexpr std::array<std::string_view, 12> kNumberedHumanLayers = {
        Layer_Human1, Layer_Human2, Layer_Human3, Layer_Human4,  Layer_Human5,  Layer_Human6,
        Layer_Human7, Layer_Human8, Layer_Human9, Layer_Human10, Layer_Human11, Layer_Human12};

    // 20 names; "Clothes" and "NoTriggerAll" are deliberately not in it.
    static constexpr std::array<std::string_view, 20> AllLayerNames = {
        Layer_Ground,  Layer_Human,   Layer_Human1,  Layer_Human2,  Layer_Human3,
        Layer_Human4,  Layer_Human5,  Layer_Human6,  Layer_Human7,  Layer_Human8,
        Layer_Human9,  Layer_Human10, Layer_Human11, Layer_Human12, Layer_Weapon,
        Layer_WeaponInside, Layer_TriggerGround, Layer_TeamRed, Layer_TeamGreen, Layer_TeamYellow};

    // What a touch can pick (20 layers): never "Ground" or "NoTriggerAll".
    static constexpr std::array<std::string_view, 20> kCanSelectLayerNames = {
        Layer_Human,   Layer_Weapon,  Layer_WeaponInside, Layer_Human1,  Layer_Human2,
        Layer_Human3,  Layer_Human4,  Layer_Human5,       Layer_Human6,  Layer_Human7,
        Layer_Human8,  Layer_Human9,  Layer_Human10,      Layer_Human11, Layer_Human12,
        Layer_TriggerGround, Layer_TeamRed, Layer_TeamGreen, Layer_TeamYellow, Layer_Clothes};

    // Layer number of a name. The hub checks at start-up that the physics
    // settings define every name above (MissingLayers), so a name they lack is a
    // programming error: an assertion, then layer 0.
    static int LayerOf(std::string_view name);
    // The names above, "Clothes" and "NoTriggerAll" included, that the physics
    // settings do not define.
    static std::vector<std::string_view> MissingLayers();
    static uint32_t MaskOf(std::string_view name) { return 1u << LayerOf(name); }

    // Layer numbers of "TeamRed", "TeamGreen", "TeamYellow": index = TeamLivingType.
    static std::array<int, 3> layerTeamHuman();
    static uint32_t maskGround() { return MaskOf(Layer_Ground); }
    static uint32_t maskWeapon() { return MaskOf(Layer_Weapon); }
    static uint32_t maskHuman() { return MaskOf(Layer_Human); }
    static uint32_t maskCanSelect();
};

}  // namespace game
