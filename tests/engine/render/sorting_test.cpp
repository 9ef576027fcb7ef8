#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace ry {
namespace {

class SortingTest : public ::testing::Test {
protected:
    SortingTest() : renderer(scene) {
        scene.CreateObject("cam")->AddComponent<Camera>();
        texture = std::make_shared<Texture>(4, 4, Color32{255, 255, 255, 255});
    }
    // Each sprite gets its own tint so the draw order can be read back by colour.
    SpriteRenderer* Add(SortingLayer layer, int order, uint8_t id) {
        auto* sr = scene.CreateObject("s" + std::to_string(id))->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(texture));
        sr->SetSortingLayer(layer);
        sr->SetSortingOrder(order);
        sr->SetColor(Color::FromBytes(id, 0, 0));
        return sr;
    }
    std::vector<int> DrawnIds() {
        renderer.BuildFrame();
        std::vector<int> ids;
        const DrawList& list = renderer.worldList();
        for (const DrawItem& item : list.items()) ids.push_back(list.vertices()[list.indices()[item.firstIndex]].color.r);
        return ids;
    }
    Scene scene;
    Renderer renderer;
    TexturePtr texture;
};

TEST_F(SortingTest, LayersThenOrderThenEnableOrder) {
    Add(SortingLayer::Effect, 0, 1);
    Add(SortingLayer::Default, 5, 2);
    Add(SortingLayer::Human, -3, 3);
    Add(SortingLayer::Object, 0, 4);
    Add(SortingLayer::Human, -3, 5);  // same key as 3: drawn after it
    Add(SortingLayer::Default, -100, 6);
    Add(SortingLayer::Human, 30000, 7);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{6, 2, 3, 5, 7, 4, 1}));
    // Sorting is deterministic frame after frame.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{6, 2, 3, 5, 7, 4, 1}));
}

TEST_F(SortingTest, DisabledInactiveAndTransparentRenderersAreSkipped) {
    Add(SortingLayer::Default, 0, 1);
    Add(SortingLayer::Default, 0, 2)->SetEnabled(false);
    Add(SortingLayer::Default, 0, 3)->gameObject().SetActive(false);
    Add(SortingLayer::Default, 0, 4)->SetColor(Color::Clear());
    auto* late = Add(SortingLayer::Default, 0, 5);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 5}));
    late->SetEnabled(false);
    late->SetEnabled(true);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 5}));
}

TEST(DrawListTest, SortKeyRoundTripsAndSortIsStable) {
    DrawList list;
    const SortKey keys[] = {{3, 10}, {0, -32768}, {3, 10}, {-5, 32767}, {0, 0}};
    for (SortKey k : keys) list.AddRect({0, 0, 1, 1}, {}, k);
    list.Sort();
    std::vector<std::pair<int, int>> got;
    for (auto& item : list.items()) got.push_back({item.sortKey().layer, item.sortKey().order});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{-5, 32767}, {0, -32768}, {0, 0}, {3, 10}, {3, 10}}));
    EXPECT_LT(list.items()[3].firstIndex, list.items()[4].firstIndex);  // equal keys keep submission order
}

TEST(SortingLayerTest, NamesRoundTripAndUnknownIsRejected) {
    for (const char* n : {"Default", "Human", "Object", "Effect"}) {
        auto l = SortingLayerFromName(n);
        ASSERT_TRUE(l.has_value()) << n;
        EXPECT_EQ(SortingLayerName(*l), n);
    }
    EXPECT_FALSE(SortingLayerFromName("Effects").has_value());
}

}  // namespace
}  // namespace ry
