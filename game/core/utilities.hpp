#pragma once
// Small helpers shared across the game, as static members of UltilsFuntion (the
// name other code and the data know them by). Each group lives in its own
// source file beside this header, utilities_<group>.cpp.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/enums/enum_traits.hpp"

namespace ry {
struct Collision;
class GameObject;
enum class BodyType;
}  // namespace ry

namespace game {

// A cell of a grid (the map's pixel and block grids).
struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct UltilsFuntion {
    // --- time (utilities_time_scale.cpp) ------------------------------------------
    // Time scale for pause (0), slow motion and normal play (1): also sets the
    // physics step (0.02 s at scale 0, else 0.02 s x scale, so physics keeps
    // stepping 50 times per real second) and pauses all audio at scale 0.
    static void ChangeTimeScale(float targetTimeScale);

    // --- loading by resource path (utilities_loading.cpp) ------------------------------
    // The text resource's contents; empty when there is none.
    static std::string LoadTextFile(std::string_view path);
    // The first sprite of the sheet at `imagePath` named `spriteName`; an invalid
    // sprite when none has that name.
    static ry::Sprite LoadSubSprite(std::string_view imagePath, std::string_view spriteName);
    // Invalid for an empty path; "sheet,name" picks a sprite of a sheet (split at
    // the first comma); anything else is the sprite at that path.
    static ry::Sprite LoadSpriteFromPath(std::string_view path);
    // NOTE the inverted name: true when touch 0 (or touch `_index`) is NOT over a
    // screen UI element. Callers use it as "this press is meant for the world".
    static bool isClickOverUI();
    static bool isClickOverUITouch(int _index);

    // --- sprites made from pixels (utilities_sprites.cpp) ------------------------------
    // Every created texture is point-filtered and made for the source sprite's
    // rectangle, so the result lines up with the source on screen (same size in
    // world units, same pivot), also for sprites cut from a sheet.
    //
    // A copy of the sprite's rectangle as a texture of its own.
    static ry::TexturePtr ConvertSpriteToTexture(const ry::Sprite& sprite);
    // Silhouette for selection highlights: every pixel with alpha > 0 takes
    // `colorResult` (its alpha included), every other pixel is clear.
    static ry::Sprite CreateSpriteOverlay(const ry::Sprite& spriteOrigin, ry::Color colorResult);
    // The sprite's shape filled with `textureCut` (the ice over a frozen body
    // part): each source pixel becomes a k x k block (k = cntPixelMapping) whose
    // pixels copy textureCut at the same coordinates where the source pixel has
    // alpha > 0, and are clear elsewhere.
    static ry::Sprite CreateSpriteFromShape(const ry::Sprite& spriteOrigin, const ry::Texture& textureCut,
                                            int cntPixelMapping);

    // --- physics and grid arithmetic (utilities_geometry.cpp) ----------------------------
    // Sum over the contact points of normal x normal impulse + tangent x tangent
    // impulse with the tangent (n.y, -n.x). Hit handlers compare its length with
    // their thresholds to judge how hard a hit was.
    static ry::Vec2 ComputeTotalImpulse(const ry::Collision& collision);
    // Body type of every active body under `trParent`, itself included.
    static void SetRigibody2DTypeChilds(ry::GameObject& trParent, ry::BodyType bodytype2D);
    // Removes whole turns, then brings the angle into minRange..maxRange with one
    // more turn either way.
    static float NormalizeAngle(float _angle, float minRange, float maxRange);
    static bool IsInsideMatrix(int x, int y, int width, int height);
    // (x, y) clamped into 0..width-1, 0..height-1.
    static Vector2Int ClaimInsideMaxtrix(int x, int y, int width, int height);

    // --- generic helpers ------------------------------------------------------------------
    // Name in any letter case (spaces around ignored) or number of a listed value.
    template <GameEnum E>
    static std::optional<E> ParseEnum(std::string_view value) {
        return game::ParseEnum<E>(value);
    }
    // Reorders in place: draws a uniformly random remaining element, without
    // replacement, into a new order, then writes that order back.
    template <class T>
    static void ShuffleList(std::vector<T>& inputList) {
        std::vector<T> remaining = std::move(inputList);
        std::vector<T> order;
        order.reserve(remaining.size());
        while (!remaining.empty()) {
            int pick = ry::Random::Range(0, static_cast<int>(remaining.size()));
            order.push_back(std::move(remaining[static_cast<size_t>(pick)]));
            remaining.erase(remaining.begin() + pick);
        }
        inputList = std::move(order);
    }
};

}  // namespace game
