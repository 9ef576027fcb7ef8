#pragma once
// What sets the four body materials apart, as data: how hard a bump must be
// to hurt or kill, what wounds and saw cuts look like, how the material burns.
// One row per character type in assets/data/bodyMaterials.csv; the material
// classes read their row instead of carrying numbers of their own, so the feel
// of each body can be tuned without a rebuild.
//
// Colours are written as channels separated by spaces ("255 0 0 30"), lists of
// colours separated by ";", lists of numbers by spaces. An empty bleedRadiusMin,
// bleedRadiusMax or bleedHardness means "not limited" / "the hit's own"; an
// empty bruiseColour means that a deadly blow leaves no mark.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "game/core/enums/character_type.hpp"
#include "game/core/enums/material_type.hpp"
#include "game/data/csv_serializer.hpp"
#include "game/data/data_text.hpp"

namespace game {

enum class BurnStyle {
    None,    // metal does not burn
    Stages,  // the art darkens stage by stage (tomato to the bone, wood to char)
    Melt,    // plastic drips away pixel by pixel
};

struct BodyMaterialFamily {
    CharacterType character = CharacterType::Tomato;
    MaterialType material = MaterialType::None;  // what blades and bullets see

    // A contact's total impulse J: above the damage threshold the part takes
    // J x factor, above the death threshold the human dies outright.
    float contactDamageThreshold = 0;
    float contactDamageFactor = 0;
    float contactDeathThreshold = 0;
    bool logsContactDamage = false;
    // A blow past the death line leaves this mark where it landed (tomato only).
    std::optional<ry::Color32> bruiseColour;
    int bruiseRadius = 0;
    float bruiseHardness = 0;

    // Wounds: the colour's alpha runs from soft to hard with the hit's hardness.
    ry::Color32 bleedColour{};
    float bleedAlphaSoft = 0;
    float bleedAlphaHard = 0;
    int bleedRadiusDivisor = 1;
    std::optional<int> bleedRadiusMin;
    std::optional<int> bleedRadiusMax;
    std::optional<float> bleedHardness;

    // Saw cuts: what the armour and the part lose per touch, and the stroke
    // (radius drawn from min up to, not including, max).
    float sawArmourLoss = 0;
    float sawHealthLoss = 0;
    ry::Color32 sawColour{};
    int sawRadiusMin = 0;
    int sawRadiusMax = 1;
    float sawHardness = 1;

    BurnStyle burning = BurnStyle::None;
    std::vector<ry::Color32> burnColours;  // one per stage, with its blend
    std::vector<float> burnBlends;
    float burnStageShare = 1;  // share of pixels burnt before the next stage
    float burnTickMin = 0;     // seconds between burnt pixels
    float burnTickMax = 0;
    float burnHealthPerTick = 0;

    static std::span<const CsvField<BodyMaterialFamily>> CsvFields();
};

class BodyMaterialTable {
public:
    static constexpr std::string_view kResource = "bodyMaterials";

    // Reads and checks the table: the table, or nullopt with `error` (when
    // given) naming the table, the line, the column and the problem. Nothing
    // is thrown at the caller.
    static std::optional<BodyMaterialTable> Parse(std::string_view text, std::string_view tableName,
                                                  std::optional<CsvLoadError>* error = nullptr);
    static std::optional<BodyMaterialTable> Load(std::optional<CsvLoadError>* error = nullptr,
                                                 const DataTextReader& readText = ReadDataText);

    const BodyMaterialFamily& For(CharacterType character) const;

private:
    static BodyMaterialTable ParseOrThrow(std::string_view text, std::string_view tableName);

    std::array<BodyMaterialFamily, 4> rows_{};
};

}  // namespace game
