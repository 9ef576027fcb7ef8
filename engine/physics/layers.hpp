#pragma once
// The 32 named physics layers and which pairs of them collide. The names and the
// collision matrix come from assets/data/physics_layers.json; every collider
// takes the layer of its object, and a custom contact filter reads the matrix
// (Box2D's own 16 filter categories are too few for one layer per human).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ry {

class Layers {
public:
    static constexpr int kCount = 32;
    // Mask with every layer set: the default for queries.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // Name lookups load the layer file first if nothing is loaded yet.
    // Layer number of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer number ("" for unnamed or out-of-range numbers).
    static const std::string& LayerToName(int layer);
    // Mask with the bits of the named layers; unknown names are skipped.
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    // Every named layer except the given ones.
    static uint32_t MaskAllNamedExcept(std::initializer_list<std::string_view> names);

    // Collision matrix, symmetric.
    static bool Collide(int a, int b) {
        return (a | b) >= 0 && a < kCount && b < kCount && ((matrix_[a] >> b) & 1u);
    }
    static void SetCollide(int a, int b, bool collide);
    // Layers that collide with `layer`, as a mask (the default query mask of a
    // body that should only touch what it would collide with).
    static uint32_t CollisionMask(int layer) { return layer >= 0 && layer < kCount ? matrix_[layer] : 0; }
    // Bumped whenever names or the matrix change, so the world can refilter.
    static uint32_t version() { return version_; }

    // Loads names and matrix from a layer file. On failure nothing changes and
    // `error` names the file, the place and the problem.
    static bool LoadFile(const std::string& path, std::string* error);
    // Parses layer JSON text (`source` names it in errors).
    static bool LoadText(std::string_view text, const std::string& source, std::string* error);
    // Loads assets/data/physics_layers.json once; later calls do nothing. A
    // missing or broken file is logged and the built-in table is used instead.
    static void EnsureLoaded();
    // The built-in table: layer JSON text for when the layer file is missing or
    // broken. The game hands in a copy of the file it ships, so a damaged install
    // still plays instead of failing at the first layer the file should have
    // named. Given after the file has failed, it takes over at once. Without one
    // there is a single "Default" layer that collides with everything.
    static void SetBuiltInTable(std::string jsonText);
    // True while the built-in table (or the single "Default" layer) stands in
    // for a layer file that could not be used.
    static bool UsingBuiltInTable() { return loaded_ && fileFailed_; }
    // Back to the unloaded state (a single "Default" layer, everything collides);
    // the next lookup reads the layer file again.
    static void ResetToBuiltIn();

private:
    static void UseBuiltInTable();

    static std::array<std::string, kCount> names_;
    static std::array<uint32_t, kCount> matrix_;
    static uint32_t version_;
    static bool loaded_;
    static bool fileFailed_;
};

}  // namespace ry
