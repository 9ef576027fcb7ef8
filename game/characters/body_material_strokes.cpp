/*
 * Turns a material's table row and the numbers of a hit into plain values: a verdict on a bump, or
 * the brush for a wound or a saw cut. Nothing here touches a body part, so the caller has to apply
 * the damage, the death and the paint.
 */
#include "game/characters/body_material_strokes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"

namespace game {

ContactVerdict JudgeContact(const BodyMaterialFamily& family, float impulse) {
    ContactVerdict verdict;
    if (!std::isfinite(impulse)) return verdict;  // a broken contact must not kill or poison health
    // The whole impulse counts, not the excess: with threshold 10 and factor 0.5, an impulse of 10
    // does nothing and 12 costs 6.
    if (impulse > family.contactDamageThreshold) verdict.damage = impulse * family.contactDamageFactor;
    verdict.kills = impulse > family.contactDeathThreshold;
    if (verdict.kills && family.bruiseColour)
        verdict.bruise = WoundStroke{*family.bruiseColour, family.bruiseRadius, family.bruiseHardness};
    return verdict;
}

WoundStroke BleedStroke(const BodyMaterialFamily& family, int radius, float hardness) {
    WoundStroke stroke;
    // Harder hits bleed more opaque; the alpha is cut, not rounded.
    const float alpha = std::clamp(ry::Lerp(family.bleedAlphaSoft, family.bleedAlphaHard, hardness), 0.0f, 255.0f);
    stroke.colour = family.bleedColour;
    stroke.colour.a = static_cast<uint8_t>(alpha);
    // Integer division: radius 7 with divisor 2 gives 3. The upper limit is applied last, so it
    // wins if the two cross.
    stroke.radius = radius / std::max(1, family.bleedRadiusDivisor);
    if (family.bleedRadiusMin) stroke.radius = std::max(stroke.radius, *family.bleedRadiusMin);
    if (family.bleedRadiusMax) stroke.radius = std::min(stroke.radius, *family.bleedRadiusMax);
    stroke.hardness = family.bleedHardness.value_or(hardness);
    return stroke;
}

WoundStroke SawStroke(const BodyMaterialFamily& family) {
    return {family.sawColour, ry::Random::Range(family.sawRadiusMin, family.sawRadiusMax), family.sawHardness};
}

}  // namespace game
