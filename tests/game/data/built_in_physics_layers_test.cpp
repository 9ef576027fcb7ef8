// The game's copy of its physics layer table must say what the shipped file
// says, or a damaged install would play by different collision rules.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/physics/layers.hpp"
#include "engine/resources/asset_paths.hpp"
#include "game/data/built_in_physics_layers.hpp"

namespace game {
namespace {

struct LayerTable {
    std::array<std::string, ry::Layers::kCount> names;
    std::array<uint32_t, ry::Layers::kCount> collides;
};

LayerTable Current() {
    LayerTable t;
    for (int i = 0; i < ry::Layers::kCount; ++i) {
        t.names[i] = ry::Layers::LayerToName(i);
        t.collides[i] = ry::Layers::CollisionMask(i);
    }
    return t;
}

TEST(BuiltInPhysicsLayers, AreTheShippedLayerFile) {
    std::optional<std::string> shipped = ry::FindAssetFile("data/physics_layers.json");
    ASSERT_TRUE(shipped);
    std::string error;
    ASSERT_TRUE(ry::Layers::LoadFile(*shipped, &error)) << error;
    const LayerTable fromFile = Current();
    ASSERT_TRUE(ry::Layers::LoadText(BuiltInPhysicsLayers(), "built-in", &error)) << error;
    const LayerTable builtIn = Current();
    ry::Layers::ResetToBuiltIn();

    EXPECT_EQ(builtIn.names, fromFile.names);
    for (int i = 0; i < ry::Layers::kCount; ++i)
        EXPECT_EQ(builtIn.collides[i], fromFile.collides[i]) << "layer " << i << " " << fromFile.names[i];
}

}  // namespace
}  // namespace game
