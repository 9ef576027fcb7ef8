#pragma once
// A headless scene for item tests: every system, the game's component types,
// the shipped item data, and a static ground edge to drop items on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/engine_components.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "game/core/config/layermask_config.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/base_material_object.hpp"
#include "game/objects/item_stand_ins.hpp"
#include "game/shell/game_components.hpp"

namespace game::testing {

inline const GameDataMgr& ShippedItemData() {
    static const GameDataMgr data(nullptr);
    return data;
}

// The template the shipped data's row for `id` names.
inline std::string ShippedTemplatePath(ObjectID id) { return ShippedItemData().GetDataWeapon(id).value().prefabPath; }

// Loads the template at `path` afresh, each error it names a failure of the
// test; whether anything loaded.
inline bool LoadsCleanly(const std::string& path) {
    const ry::TemplateLoadResult loaded = ry::LoadTemplateUncached(path);
    for (const std::string& e : loaded.errors) ADD_FAILURE() << e;
    return loaded.value != nullptr;
}

class ObjectScene {
public:
    explicit ObjectScene(ry::EngineHostOptions options = {.headless = true, .audio = false}) : host(options) {
        static const bool registered = [] {
            ry::RegisterEngineComponents();
            RegisterGameComponents(ry::ComponentRegistry::Get());
            return true;
        }();
        (void)registered;
        ItemStandIns::Reset();
        ItemStandIns::Get().gameDataMgr = &ShippedItemData();
    }
    ~ObjectScene() { ItemStandIns::Reset(); }

    ry::Scene& scene() { return host.scene(); }

    // An item from its template, awake, at a world point.
    ry::GameObject* Spawn(std::string_view path, ry::Vec2 at = {0, 0}, float rotation = 0) {
        return ry::Instantiate(path, at, rotation);
    }

    // A hand-built wall-like item: body, box collider and a "mainSprite" child
    // whose sprite is a w x h pixel block at `pixelsPerUnit`, with a transparent
    // margin of one pixel so the silhouette is not just the whole rectangle.
    BaseMaterialObject* MakeItem(ObjectID id, int w = 40, int h = 240, float pixelsPerUnit = 100,
                                 bool withBody = true) {
        ry::GameObject* go = scene().CreateObject("item", nullptr, false);
        go->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Weapon));
        if (withBody) {
            go->AddComponent<ry::RigidBody>();
            go->AddComponent<ry::BoxCollider>()->SetSize({w / pixelsPerUnit, h / pixelsPerUnit});
        }
        ry::GameObject* art = scene().CreateObject("mainSprite", go);
        auto texture = std::make_shared<ry::Texture>(w, h, ry::Color32{200, 80, 60, 255});
        for (int x = 0; x < w; ++x) texture->SetPixel(x, h - 1, {0, 0, 0, 0});
        art->AddComponent<ry::SpriteRenderer>()->SetSprite(ry::Sprite::Create(texture, {0.5f, 0.5f}, pixelsPerUnit));
        auto* item = go->AddComponent<BaseMaterialObject>();
        item->SetObjectID(id);
        go->SetActive(true);
        return item;
    }

    // A static ground line at height y.
    ry::GameObject* Ground(float y = 0) {
        ry::GameObject* g = scene().CreateObject("ground");
        g->SetLayer(LayermaskConfig::LayerOf(LayermaskConfig::Layer_Ground));
        g->SetPosition({0, y});
        g->AddComponent<ry::RigidBody>()->SetBodyType(ry::BodyType::Static);
        g->AddComponent<ry::EdgeCollider>()->SetPoints({{-30, 0}, {30, 0}});
        return g;
    }

    ry::EngineHost host;
};

}  // namespace game::testing
