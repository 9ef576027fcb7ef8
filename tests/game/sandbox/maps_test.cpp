// The three play areas as shipped: each loads cleanly, is walled in by ground
// colliders whose bounds give the camera a sensible playable extent, catches
// whatever is dropped or thrown around the origin, and its art covers every
// view the camera can show at the widest zoom.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/sorting_layer_config.hpp"
#include "game/core/config/tag_config.hpp"

namespace game {
namespace {

const char* const kMaps[] = {"Maps/map1", "Maps/map2", "Maps/map3"};

// The camera's zoom range: orthographic half-heights.
constexpr float kWidestZoom = 5.0f;
// Width over height of the widest screen the game expects (21:9).
constexpr float kPhoneAspect = 21.0f / 9.0f;

class MapScene {
public:
    explicit MapScene(ry::EngineHostOptions options = {.headless = true, .audio = false}) : host(options) {
        ry::RegisterEngineComponents();
    }

    // The map spawned at the origin, as the sandbox does, with its fixtures built.
    ry::GameObject* Open(const char* path) {
        ry::GameObject* map = ry::Instantiate(path, {0, 0}, 0);
        host.RunFrames(1);
        return map;
    }

    // The extent the sandbox derives: an empty box at the origin grown by the
    // bounds of every active collider under the map.
    static ry::Bounds Extent(const ry::GameObject& map) {
        ry::Bounds b;
        b.Encapsulate(ry::Vec2{0, 0});
        for (ry::Collider* c : map.GetComponentsInChildren<ry::Collider>()) b.Encapsulate(c->bounds());
        return b;
    }

    // Height of the ground straight below a point.
    float GroundBelow(ry::Vec2 p) {
        ry::QueryFilter ground{ry::Layers::Mask({"Ground"})};
        auto hit = host.physics().Raycast(p, {0, -1}, 30, ground);
        return hit ? hit->point.y : -1e9f;
    }

    ry::GameObject* Box(ry::Vec2 at, ry::Vec2 velocity = {}) {
        ry::GameObject* go = host.scene().CreateObject("box");
        go->SetPosition(at);
        auto* body = go->AddComponent<ry::RigidBody>();
        body->SetMass(5);
        go->AddComponent<ry::BoxCollider>()->SetSize({0.5f, 0.5f});
        body->SetVelocity(velocity);
        return go;
    }

    ry::EngineHost host;
};

bool Inside(const ry::Bounds& outer, const ry::Bounds& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

TEST(Maps, LoadCleanlyWithGroundCollidersAndAPlayableExtent) {
    ry::RegisterEngineComponents();
    const int groundLayer = ry::Layers::NameToLayer("Ground");
    for (const char* path : kMaps) {
        SCOPED_TRACE(path);
        const ry::TemplateLoadResult loaded = ry::LoadTemplateUncached(path);
        for (const std::string& e : loaded.errors) ADD_FAILURE() << e;
        ASSERT_NE(loaded.value, nullptr);

        MapScene world;
        ry::GameObject* map = world.Open(path);
        ASSERT_NE(map, nullptr);
        const std::vector<ry::Collider*> colliders = map->GetComponentsInChildren<ry::Collider>();
        ASSERT_FALSE(colliders.empty());
        for (ry::Collider* c : colliders) {
            SCOPED_TRACE(c->gameObject().name());
            // Spawning refuses points in ground by testing this layer; touches pick items by tag.
            EXPECT_EQ(c->gameObject().layer(), groundLayer);
            EXPECT_EQ(c->gameObject().tag(), TagConfig::Ground);
            EXPECT_FALSE(c->isTrigger());
            EXPECT_TRUE(c->HasFixtures());
            ASSERT_NE(c->attachedRigidbody(), nullptr);
            EXPECT_EQ(c->attachedRigidbody()->bodyType(), ry::BodyType::Static);
            EXPECT_NEAR(c->friction(), 0.6f, 0.05f);
        }

        const ry::Bounds extent = MapScene::Extent(*map);
        const ry::Vec2 size = extent.Size();
        EXPECT_GE(size.x, 25.0f);
        EXPECT_GE(size.y, 12.0f);
        // The widest zoom (10 units tall, a phone's width) still fits, so panning has room.
        EXPECT_GE(size.x, 2 * kWidestZoom * kPhoneAspect);
        EXPECT_GE(size.y, 2 * kWidestZoom);

        // Ground lies a few units under the origin, with open air above it.
        const float ground = world.GroundBelow({0, 0});
        EXPECT_GE(ground, -4.5f);
        EXPECT_LE(ground, -2.5f);
        EXPECT_GE(ground, extent.min.y + 2);  // the ground band shows when panned down
        ry::QueryFilter all{ry::Layers::kAllLayers};
        for (float x : {-3.0f, 0.0f, 3.0f})
            for (float y = ground + 0.1f; y < 6.0f; y += 0.5f)
                EXPECT_TRUE(world.host.physics().OverlapPoint({x, y}, all).empty()) << x << ", " << y;
        ry::Bounds spawnRegion;
        spawnRegion.Encapsulate(ry::Vec2{-3, ground});
        spawnRegion.Encapsulate(ry::Vec2{3, 6});
        EXPECT_TRUE(Inside(extent, spawnRegion));
    }
}

// Ground is drawn only where there is ground: the sky and ground bands stay
// within the play area, and every drawn stretch of surface has the floor right
// under it, so nothing is ever placed onto drawn grass and falls through.
TEST(Maps, GroundArtLiesOnTheGroundColliders) {
    for (const char* path : kMaps) {
        SCOPED_TRACE(path);
        MapScene world;
        ry::GameObject* map = world.Open(path);
        ASSERT_NE(map, nullptr);
        const ry::Bounds extent = MapScene::Extent(*map);
        int surfaces = 0;
        for (ry::SpriteRenderer* sr : map->GetComponentsInChildren<ry::SpriteRenderer>()) {
            const std::string& name = sr->sprite().name;
            if (name.find("ground") == std::string::npos && !name.ends_with("_sky")) continue;
            SCOPED_TRACE(sr->gameObject().name());
            const ry::Bounds art = sr->worldBounds();
            EXPECT_GE(art.min.x, extent.min.x - 0.01f);
            EXPECT_LE(art.max.x, extent.max.x + 0.01f);
            if (name.find("ground_top") == std::string::npos) continue;
            ++surfaces;
            for (float x = art.min.x + 0.05f; x < art.max.x; x += 0.25f)
                EXPECT_NEAR(world.GroundBelow({x, art.max.y + 0.2f}), art.max.y, 0.5f) << "at x " << x;
        }
        EXPECT_GE(surfaces, 1);
    }
}

struct Drop {
    ry::Vec2 at;
    ry::Vec2 velocity;
};

TEST(Maps, WhateverIsDroppedOrThrownComesToRestInside) {
    const Drop drops[] = {
        {{0, 0}, {0, 0}},    // a tap at the origin
        {{-12, 4}, {0, 0}},  // far left and right, high up
        {{12, 4}, {0, 0}},
        {{0, 2}, {-45, 8}},  // flung hard at each wall
        {{0, 2}, {45, 8}},
        {{0, 0}, {3, 20}},   // thrown high above the top of the view
    };
    for (const char* path : kMaps) {
        for (const Drop& d : drops) {
            SCOPED_TRACE(std::string(path) + ", drop from " + std::to_string(d.at.x) + " at speed " +
                         std::to_string(d.velocity.x) + ", " + std::to_string(d.velocity.y));
            MapScene world;
            ry::GameObject* map = world.Open(path);
            ASSERT_NE(map, nullptr);
            const ry::Bounds extent = MapScene::Extent(*map);
            ry::GameObject* box = world.Box(d.at, d.velocity);
            world.host.RunSeconds(7);
            auto* body = box->GetComponent<ry::RigidBody>();
            EXPECT_LT(std::hypot(body->velocity().x, body->velocity().y), 0.05f);
            const ry::Bounds b = box->GetComponent<ry::Collider>()->bounds();
            EXPECT_TRUE(Inside(extent, b)) << b.min.x << ", " << b.min.y;
            // Resting on the ground right below it, well above the bottom of the extent.
            const float ground = world.GroundBelow({b.Center().x, b.min.y + 0.05f});
            EXPECT_NEAR(b.min.y, ground, 0.3f);
            EXPECT_GT(b.min.y, extent.min.y + 1);
            if (d.velocity.x == 0 && d.at.x == 0) {
                EXPECT_NEAR(b.min.y, world.GroundBelow({0, 0}), 0.05f);  // a tap lands on the floor
            }
        }
    }
}

// Colour the camera clears to: any pixel of it left in a frame is a hole in the art.
const ry::Color32 kHoleColour{255, 0, 255, 255};

// The views the pan clamp allows at the widest zoom: the four corners and the middle.
std::vector<ry::Vec2> ClampedViews(const ry::Bounds& extent, float size, float aspect) {
    const float x0 = extent.min.x + size * aspect, x1 = extent.max.x - size * aspect;
    const float y0 = extent.min.y + size, y1 = extent.max.y - size;
    return {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {(x0 + x1) / 2, (y0 + y1) / 2}, {0, 0}};
}

TEST(Maps, ArtCoversEveryViewAtTheWidestZoom) {
    for (const char* path : kMaps) {
        SCOPED_TRACE(path);
        MapScene world({.headless = true, .render = true, .width = 210, .height = 90, .audio = false});
        ry::GameObject* camObject = world.host.scene().CreateObject("camera");
        auto* camera = camObject->AddComponent<ry::Camera>();
        camera->SetOrthographicSize(kWidestZoom);
        camera->SetBackgroundColor(ry::Color::FromBytes(255, 0, 255));
        ry::GameObject* map = world.Open(path);
        ASSERT_NE(map, nullptr);
        for (ry::Vec2 view : ClampedViews(MapScene::Extent(*map), kWidestZoom, kPhoneAspect)) {
            SCOPED_TRACE(std::to_string(view.x) + ", " + std::to_string(view.y));
            camera->SetPosition(view);
            world.host.RunFrames(1);
            int w = 0, h = 0;
            const std::vector<ry::Color32> pixels = world.host.backend()->ReadPixels(&w, &h);
            ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h);
            const long holes = std::count_if(pixels.begin(), pixels.end(), [](ry::Color32 p) {
                return p.r == kHoleColour.r && p.g == kHoleColour.g && p.b == kHoleColour.b;
            });
            EXPECT_EQ(holes, 0);
        }
    }
}

// Pictures of each map to look at, with a few items standing around the origin:
// set RAGYARD_MAP_PICTURES to a folder to write <map>_zoom5.png, <map>_zoom3.png,
// <map>_zoom0.5.png (the closest zoom, every sprite magnified) and <map>_overview.png.
TEST(Maps, Pictures) {
    const char* folder = std::getenv("RAGYARD_MAP_PICTURES");
    if (!folder) GTEST_SKIP() << "set RAGYARD_MAP_PICTURES to a folder to draw the maps";
    for (const char* path : kMaps) {
        MapScene world({.headless = true, .render = true, .width = 1100, .height = 600, .audio = false});
        ry::GameObject* camObject = world.host.scene().CreateObject("camera");
        auto* camera = camObject->AddComponent<ry::Camera>();
        camera->SetBackgroundColor(ry::Color::FromBytes(255, 0, 255));
        ry::GameObject* map = world.Open(path);
        ASSERT_NE(map, nullptr);
        const float ground = world.GroundBelow({0, 0});
        struct Prop {
            const char* sprite;
            float x;
        };
        for (Prop p : {Prop{"Items/Wood", -2.5f}, Prop{"Items/BrickCube", -1.2f}, Prop{"Items/Wall", 0.3f},
                       Prop{"Items/Steel", 1.6f}, Prop{"Items/Glass", 3.0f}}) {
            ry::GameObject* go = world.host.scene().CreateObject(p.sprite);
            auto* sr = go->AddComponent<ry::SpriteRenderer>();
            sr->SetSprite(ry::SpriteLibrary::Get().LoadSprite(p.sprite));
            sr->SetSortingLayer(SortingLayerConfig::LayerOf(SortingLayerConfig::Layer_Object));
            go->SetPosition({p.x, ground + sr->sprite().size().y / 2});
        }
        const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
        for (const char* zoom : {"5", "3", "0.5"}) {
            const float size = std::stof(zoom);
            camera->SetOrthographicSize(size);
            camera->SetPosition({0, std::max(ground + 0.7f * size, MapScene::Extent(*map).min.y + size)});
            world.host.RunFrames(2);
            std::string error;
            const std::string file = std::string(folder) + "/" + name + "_zoom" + zoom + ".png";
            EXPECT_TRUE(world.host.SaveScreenshot(file, &error)) << error;
        }
        // The whole play area at once, with a margin to show what lies past its edges.
        const ry::Bounds extent = MapScene::Extent(*map);
        camera->SetOrthographicSize(extent.Size().y / 2 + 1);
        camera->SetPosition(extent.Center());
        world.host.RunFrames(1);
        std::string error;
        EXPECT_TRUE(world.host.SaveScreenshot(std::string(folder) + "/" + name + "_overview.png", &error)) << error;
    }
}

}  // namespace
}  // namespace game
