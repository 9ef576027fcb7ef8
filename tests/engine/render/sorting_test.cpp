/*
 * Checks the order in which sprites are drawn and the table of named layers that orders are
 * expressed in. The sprite tests build frames without a backend and read the world draw list back,
 * telling sprites apart by the red byte of their vertices. One test sorts a bare draw list with no
 * scene around it. The layer tests load JSON from text or disk into SortingLayers, whose state is
 * static, so their fixture restores the built-in layers after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/scratch_path.hpp"

namespace ry {
namespace {

class SortingTest : public ::testing::Test {
protected:
    SortingTest() : renderer(scene) {
        scene.CreateObject("cam")->AddComponent<Camera>();
        texture = std::make_shared<Texture>(4, 4, Color32{255, 255, 255, 255});
    }
    // Each sprite gets its own tint so the draw order can be read back by colour.
    SpriteRenderer* Add(int layer, int order, uint8_t id) {
        auto* sr = scene.CreateObject("s" + std::to_string(id))->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprite::Create(texture));
        sr->SetSortingLayer(layer);
        sr->SetSortingOrder(order);
        sr->SetColor(Color::FromBytes(id, 0, 0));
        return sr;
    }
    // Builds a frame without presenting it, then goes from each draw item through its first index
    // to its first vertex, whose red byte is the id passed to Add. The sprites share one texture,
    // yet each still has an item of its own, so the result has one id per drawn sprite.
    std::vector<int> DrawnIds() {
        renderer.BuildFrame();
        std::vector<int> ids;
        const DrawList& list = renderer.worldList();
        for (const DrawItem& item : list.items()) ids.push_back(list.vertices()[list.indices()[item.firstIndex]].color.r);
        return ids;
    }
    // Must stay above renderer: members are constructed in declaration order, and the constructor
    // hands this scene to the renderer.
    Scene scene;
    Renderer renderer;
    TexturePtr texture;
};

TEST_F(SortingTest, LayersThenOrderThenEnableOrder) {
    Add(3, 0, 1);
    Add(0, 5, 2);
    Add(1, -3, 3);
    Add(2, 0, 4);
    Add(1, -3, 5);  // same key as 3: drawn after it
    Add(0, -100, 6);
    Add(1, 30000, 7);
    // The layer outranks the order: 7 has order 30000 but sits in layer 1, so it still comes
    // before 4, which has order 0 in layer 2.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{6, 2, 3, 5, 7, 4, 1}));
    // Sorting is deterministic frame after frame.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{6, 2, 3, 5, 7, 4, 1}));
}

TEST_F(SortingTest, DisabledInactiveAndTransparentRenderersAreSkipped) {
    Add(0, 0, 1);
    Add(0, 0, 2)->SetEnabled(false);
    Add(0, 0, 3)->gameObject().SetActive(false);
    Add(0, 0, 4)->SetColor(Color::Clear());
    auto* late = Add(0, 0, 5);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 5}));
    // Enabling again must bring the sprite back. It was already the last one enabled, so its place
    // in the list stays the same.
    late->SetEnabled(false);
    late->SetEnabled(true);
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 5}));
}

TEST(DrawListTest, SortKeyRoundTripsAndSortIsStable) {
    DrawList list;
    // The values force a signed comparison: layer -5 must come before layer 0 even with order
    // 32767, and order -32768 before order 0 within layer 0. The repeated {3, 10} is there to test
    // stability.
    const SortKey keys[] = {{3, 10}, {0, -32768}, {3, 10}, {-5, 32767}, {0, 0}};
    for (SortKey k : keys) list.AddRect({0, 0, 1, 1}, {}, k);
    list.Sort();
    std::vector<std::pair<int, int>> got;
    for (auto& item : list.items()) got.push_back({item.sortKey().layer, item.sortKey().order});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{-5, 32767}, {0, -32768}, {0, 0}, {3, 10}, {3, 10}}));
    EXPECT_LT(list.items()[3].firstIndex, list.items()[4].firstIndex);  // equal keys keep submission order
}

class SortingLayersTest : public ::testing::Test {
protected:
    void TearDown() override { SortingLayers::ResetToBuiltIn(); }
};

TEST_F(SortingLayersTest, NamesComeFromTheDataBackToFront) {
    std::string error;
    ASSERT_TRUE(SortingLayers::LoadText(R"({"layers": ["Sky", "Ground", "Sparks"]})", "layers.json", &error)) << error;
    EXPECT_EQ(SortingLayers::Count(), 3);
    EXPECT_EQ(SortingLayers::IndexOf("Sky"), 0);
    EXPECT_EQ(SortingLayers::IndexOf("Sparks"), 2);
    EXPECT_EQ(SortingLayers::NameOf(1), "Ground");
    // With three layers the valid indexes are 0 to 2; one step outside at either end gives an
    // empty name.
    EXPECT_EQ(SortingLayers::NameOf(3), "");
    EXPECT_EQ(SortingLayers::NameOf(-1), "");
    EXPECT_FALSE(SortingLayers::IndexOf("sparks").has_value()) << "names are exact";
    EXPECT_EQ(SortingLayers::NameList(), "Sky, Ground, Sparks");
}

TEST_F(SortingLayersTest, BrokenFilesAreNamedWithThePlaceAndChangeNothing) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"layers": ["A", "B",]})", "l.json: not valid JSON: line 1, column"},
        {"{\n  // a note\n  \"layers\": [\"A\"]\n}", "l.json: not valid JSON: line 2"},  // plain JSON, like every data file
        {R"({"layers": [1e400]})", "l.json: not valid JSON"},
        {R"(["A"])", "l.json: /: expected an object with \"layers\""},
        {R"({"layers": []})", "l.json: /layers: expected a non-empty array"},
        {R"({"layers": ["A", 3]})", "l.json: /layers/1: expected a layer name"},
        {R"({"layers": ["A", ""]})", "l.json: /layers/1: expected a layer name"},
        {R"({"layers": ["A", "B", "A"]})", "l.json: /layers/2: duplicate layer name \"A\""},
    };
    // Gives the table known contents, so that each refused text below can be shown to leave them
    // alone.
    ASSERT_TRUE(SortingLayers::LoadText(R"({"layers": ["Back", "Front"]})", "good.json", nullptr));
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SortingLayers::LoadText(c.text, "l.json", &error)) << c.text;
        // The expected text may stand anywhere in the message. Places in it count from zero, and a
        // duplicate is reported at the later entry: "A", "B", "A" gives /layers/2.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(SortingLayers::NameList(), "Back, Front") << "a refused file leaves the layers as they were";
    }
    const std::string missing = scratch_path::For("no_such_layers.json").string();
    std::string error;
    EXPECT_FALSE(SortingLayers::LoadFile(missing, &error));
    EXPECT_NE(error.find(missing + ": cannot open"), std::string::npos) << error;
}

TEST_F(SortingLayersTest, AFileFromDiskReplacesTheLayers) {
    const std::string file = scratch_path::Prepared("sorting_layers.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadFile opens the same path.
    std::ofstream(file) << "{\n  \"layers\": [\"Back\", \"Front\"]\n}\n";
    std::string error;
    ASSERT_TRUE(SortingLayers::LoadFile(file, &error)) << error;
    EXPECT_EQ(SortingLayers::IndexOf("Front"), 1);
}

}  // namespace
}  // namespace ry
