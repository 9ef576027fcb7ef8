// The material items as shipped: every template loads cleanly, reads its data
// row, matches its art, and falls to rest on the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "game/core/enums/enum_traits.hpp"
#include "object_test_scene.hpp"

namespace game {
namespace {

using testing::LoadsCleanly;
using testing::ObjectScene;
using testing::ShippedTemplatePath;

// Expected identity of one shipped item. Material and category are written out by hand as an
// independent check, while path and mass are looked up in the item data.
struct MaterialItem {
    ObjectID id;
    MaterialType material;
    CategoryItemType category;
};

// All three tests loop over this one table, so a row added here is checked for loading, for
// resting and in the picture. The list is built on the first call and shared by reference
// afterwards.
const std::vector<MaterialItem>& MaterialItems() {
    using M = MaterialType;
    using C = CategoryItemType;
    static const std::vector<MaterialItem> items = {
        {ObjectID::Wall, M::Concrete, C::Material},       {ObjectID::WallHorz, M::Concrete, C::Material},
        {ObjectID::Wood, M::Wood, C::Material},           {ObjectID::Steel, M::Metal, C::Material},
        {ObjectID::SteelHorz, M::Metal, C::Material},     {ObjectID::Glass, M::Metal, C::Material},
        {ObjectID::Iron1ton, M::Metal, C::Material},      {ObjectID::BrickCube, M::Concrete, C::Material},
        {ObjectID::StoneWall, M::Concrete, C::Material},  {ObjectID::MetalWheel, M::Metal, C::Mechanics},
        {ObjectID::WoodWheel, M::Wood, C::Mechanics},
    };
    return items;
}

// The collider's extent in world units at scale 1.
ry::Vec2 ColliderSize(ry::GameObject& go) {
    // The first collider type found decides the size. An object with none of the three yields a
    // zero size, which then fails the comparison with the art.
    if (auto* box = go.GetComponent<ry::BoxCollider>()) return box->size();
    if (auto* circle = go.GetComponent<ry::CircleCollider>()) return {2 * circle->radius(), 2 * circle->radius()};
    if (auto* poly = go.GetComponent<ry::PolygonCollider>()) {
        // A polygon is measured by the box around its points: corners from (-0.5, 0) to (0.5, 1)
        // give 1 x 1.
        ry::Bounds b;
        for (ry::Vec2 p : poly->points()) b.Encapsulate(p);
        return b.max - b.min;
    }
    return {};
}

TEST(MaterialTemplates, LoadCleanlyAndReadTheirRows) {
    ObjectScene world;
    for (const MaterialItem& m : MaterialItems()) {
        const std::string path = ShippedTemplatePath(m.id);
        SCOPED_TRACE(path);
        ASSERT_TRUE(LoadsCleanly(path));

        ry::GameObject* go = world.Spawn(path);
        ASSERT_NE(go, nullptr);
        auto* item = go->GetComponent<BaseMaterialObject>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetObjectId(), m.id);
        EXPECT_EQ(item->GetMaterialObject(), m.material);
        EXPECT_EQ(item->GetCategoryItem(), m.category);
        EXPECT_FLOAT_EQ(item->GetMassObject(), testing::ShippedItemData().GetDataWeapon(m.id).value().mass);
        EXPECT_NE(item->HighlightObject(), nullptr);

        // Art at 100 px per unit, drawn on the item's sorting layer, the size of its collider.
        ry::GameObject* art = go->FindRecursive("mainSprite");
        ASSERT_NE(art, nullptr);
        auto* sprite = art->GetComponent<ry::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->sprite().valid());
        EXPECT_FALSE(sprite->sprite().texture->isPlaceholder());
        EXPECT_EQ(sprite->sortingLayer(), SortingLayerConfig::LayerOf(SortingLayerConfig::Layer_Object));
        const ry::Vec2 artSize = sprite->sprite().size();
        const ry::Vec2 body = ColliderSize(*go);
        EXPECT_NEAR(artSize.x, body.x, 0.05f);
        if (m.id != ObjectID::Iron1ton) {
            EXPECT_NEAR(artSize.y, body.y, 0.05f);  // the weight's handle is art only
        }
        EXPECT_GE(artSize.y + 1e-4f, body.y);
        go->Destroy();
    }
}

TEST(MaterialTemplates, EveryItemFallsToRestOnTheGround) {
    ObjectScene world;
    world.Ground(0);
    std::vector<ry::GameObject*> items;
    float x = -14;
    for (const MaterialItem& m : MaterialItems()) {
        ry::GameObject* go = world.Spawn(ShippedTemplatePath(m.id), {x, 3});
        ASSERT_NE(go, nullptr) << ShippedTemplatePath(m.id);
        go->GetComponent<BaseMaterialObject>()->EndDrag();  // what the spawner does
        items.push_back(go);
        x += 2.9f;
    }
    world.host.RunSeconds(4.0);
    for (ry::GameObject* go : items) {
        SCOPED_TRACE(go->name());
        auto* body = go->GetComponent<ry::RigidBody>();
        EXPECT_LT(std::hypot(body->velocity().x, body->velocity().y), 0.05f);
        EXPECT_LT(std::fabs(body->angularVelocity()), 5.0f);
        const ry::Bounds b = go->GetComponentInChildren<ry::Collider>()->bounds();
        EXPECT_NEAR(b.min.y, 0.0f, 0.05f);  // resting on the ground, not sunk into it
    }
}

// Draws every material item side by side on a ground line. Writes the picture to
// $RAGYARD_OBJECTS_SCREENSHOT when set (to look at the art), else to the test temp dir.
TEST(MaterialTemplates, PictureOfAllItems) {
    ObjectScene world({.headless = true, .render = true, .width = 1400, .height = 420, .audio = false});
    ry::GameObject* cam = world.scene().CreateObject("camera");
    auto* camera = cam->AddComponent<ry::Camera>();
    camera->SetOrthographicSize(2.0f);
    camera->SetBackgroundColor(ry::Color::FromBytes(191, 224, 234));
    camera->SetPosition({0, 1.5f});
    // A soil band under the ground line, so the picture shows where the items stand.
    ry::GameObject* soil = world.Ground(0);
    auto* band = soil->AddComponent<ry::SpriteRenderer>();
    band->SetSprite(ry::Sprite::Create(std::make_shared<ry::Texture>(4, 4, ry::Color32{122, 92, 64, 255}), {0.5f, 1.0f}));
    band->SetDrawMode(ry::SpriteDrawMode::Sliced);
    band->SetSize({30, 1.0f});
    float x = -6.55f;
    for (const MaterialItem& m : MaterialItems()) {
        ry::GameObject* go = world.Spawn(ShippedTemplatePath(m.id), {0, 0});
        const float w = ColliderSize(*go).x;
        const float h = go->GetComponentInChildren<ry::SpriteRenderer>()->sprite().size().y;
        go->SetPosition({x + w / 2, h / 2 + 0.01f});
        go->GetComponent<BaseMaterialObject>()->Pin(true);
        if (m.id == ObjectID::Wood) go->GetComponent<BaseMaterialObject>()->ShowHighLight(
            GameConfig::ColorHighlightYellow.ToColor());
        x += w + 0.22f;
    }
    world.host.RunFrames(3);
    const char* env = std::getenv("RAGYARD_OBJECTS_SCREENSHOT");
    const std::string file = env && *env ? env : ::testing::TempDir() + "material_items.png";
    std::string error;
    ASSERT_TRUE(world.host.SaveScreenshot(file, &error)) << error;
}

// A kind made of one material whatever its template says may leave the field
// out; a template naming another material is refused naming the field.
TEST(MaterialTemplates, KindsOfOneMaterialNeedNotNameItAndRefuseAnother) {
    ObjectScene world;
    struct Case {
        const char* type;
        const char* objectID;
        const char* extra;  // fields the kind needs besides
        const char* other;  // a material it is not made of
        const char* problem;
    };
    const Case cases[] = {
        {"WoodBoxController", "Wood", "", "Metal", "a wood box is Wood"},
        {"GlassObjectController", "Glass", "", "Wood", "glass answers bullets as Metal"},
        {"SteelObjectController", "Steel", "", "Concrete", "steel is Metal"},
        {"BrickwallController", "Wall", R"(, "spriteState": ["Items/Wall"], "percentHealthChangeState": [1.0])", "Wood",
         "a brick wall is Concrete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto text = [&](const std::string& material) {
            return std::string(R"({"name": "block", "components": [{"type": ")") + c.type + R"(", "objectID": ")" +
                   c.objectID + "\"" + c.extra + material + "}]}";
        };
        const ry::TemplateLoadResult plain = ry::LoadTemplateText(text(""), "block.json", "Items/block");
        EXPECT_NE(plain.value, nullptr);
        EXPECT_TRUE(plain.errors.empty()) << plain.errors.front();

        const ry::TemplateLoadResult wrong =
            ry::LoadTemplateText(text(std::string(R"(, "materialType": ")") + c.other + "\""), "block.json", "Items/block");
        EXPECT_EQ(wrong.value, nullptr);
        bool named = false;
        for (const std::string& e : wrong.errors)
            named |= e.find("block.json") != std::string::npos && e.find("materialType") != std::string::npos &&
                     e.find(c.problem) != std::string::npos;
        EXPECT_TRUE(named) << (wrong.errors.empty() ? "no error" : wrong.errors.front());
    }
}

}  // namespace
}  // namespace game
