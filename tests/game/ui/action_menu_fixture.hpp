#pragma once
// The gameplay screen over an open map, for the action menu, the small action
// bars, the side panels and the toolbar, all driven through injected touches.
//
// Knives, pistols and ropes are not built yet, so those three come from test
// templates written to a temporary asset folder: a box whose item component
// keeps the Active state and counts the held fire.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/characters/base_body_part_controller.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/general_variables.hpp"
#include "game/objects/base_object_controller.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "tests/game/ui/ui_fixture.hpp"
#include "tests/support/scratch_path.hpp"

namespace game::testing {

class TestWeapon : public BaseObjectController {
public:
    void Active() override { dictStatusActions[ActionObjectType::Active] = true; }
    void Deactive() override { dictStatusActions[ActionObjectType::Active] = false; }
    void HoldActive() override { ++holds; }
    void StopHoldActive() override { ++stops; }
    int holds = 0;
    int stops = 0;
};

class ActionMenuTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        assetDir = scratch_path::For("assets").string();
        std::filesystem::remove_all(assetDir);
        std::filesystem::create_directories(assetDir + "/templates/Items");
        for (const char* id : {"Knife", "Pistol", "Rope"}) {
            std::ofstream(assetDir + "/templates/Items/" + id + ".json")
                << R"({ "name": ")" << id << R"(", "layer": "Weapon",
  "components": [
    { "type": "RigidBody", "mass": 2 },
    { "type": "BoxCollider", "size": [0.8, 0.4] },
    { "type": "TestWeapon", "objectID": ")" << id << R"(" } ],
  "children": [ { "name": "mainSprite", "layer": "Weapon",
    "components": [ { "type": "SpriteRenderer", "sprite": "Items/Wall" } ] } ] })";
        }
        savedRoots = ry::AssetRoots();
        std::vector<std::string> roots{assetDir};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        ry::SetAssetRoots(roots);
        ry::ComponentRegistry::Get().Register("TestWeapon", [](ry::FieldReader& f, ry::GameObject& go) -> ry::Component* {
            auto* c = go.AddComponent<TestWeapon>();
            BaseObjectController::ReadFields(f, *c);
            return c;
        });
    }

    void TearDown() override {
        host.reset();
        ry::SetAssetRoots(savedRoots);
        UITest::TearDown();
    }

    // The gameplay screen on the first map; the tool menu on the right is put
    // away so that the items below stand in open view.
    void Enter() {
        EnterGameplay();
        gm = hub->gameplayMgr.Get();
        ASSERT_NE(gm, nullptr);
        Gameplay()->MenuOf(CategoryItemType::Tool)->SetActive(false);
        host->injector().UseCamera(*hub->mainCamera);
        host->RunFrames(1);
    }

    // --- items -----------------------------------------------------------------------
    // Where the items stand: in sight of the camera, clear of every menu and panel.
    static constexpr float kSpotX[] = {3.6f, 4.5f, 5.4f};
    static constexpr float kDropY = -1.5f;

    // Chosen from the menu, placed by a tap and left to land. A tool is no tap
    // away (it joins two items), so it is put into the scene as the connector
    // would put its piece.
    ry::GameObject* Place(CategoryItemType category, ObjectID id, float x) {
        if (category == CategoryItemType::Tool) {
            ry::GameObject* piece = ry::Instantiate("Items/" + EnumToString(id), ry::Vec2{x, kDropY}, 0);
            if (piece) gm->AddObjectToList(*piece);
        } else {
            gm->ClickItem(category, id);
            host->injector().TapWorld({x, kDropY});
        }
        host->RunSeconds(1.5);
        ry::GameObject* placed = gm->allObjects().empty() ? nullptr : gm->allObjects().back().Get();
        EXPECT_NE(placed, nullptr) << EnumToString(id);
        return placed;
    }
    // The point of an item a finger takes it by (a human: its middle).
    static ry::Vec2 Grip(ry::GameObject& item) {
        if (auto* human = item.GetComponent<HumanController>())
            if (ry::GameObject* torso = human->GetPart({BodyType::MiddleBody, true})) return torso->position();
        return item.position();
    }
    void DoubleTap(ry::GameObject& item) {
        const ry::Vec2 at = Grip(item);
        EXPECT_FALSE(OverUI(at)) << "the item is under a menu";
        host->injector().TapWorld(at);
        host->RunFrames(6);
        host->injector().TapWorld(at);
        host->RunFrames(3);
    }
    // While paused a tap adds an item to the selection.
    void TapWhilePaused(ry::GameObject& item) {
        host->injector().TapWorld(Grip(item));
        host->RunSeconds(0.5);  // never a double tap
    }
    bool OverUI(ry::Vec2 world) const {
        const ry::UISystem* ui = host->scene().FindSystem<ry::UISystem>();
        return ui && ui->Raycast(host->injector().WorldToScreen(world));
    }

    // --- the screen ------------------------------------------------------------------
    ry::GameObject& MenuButton(CategoryItemType c, ActionObjectType a) {
        ry::GameObject* b = Gameplay()->actionMenu.ButtonOf(c, a);
        EXPECT_NE(b, nullptr) << EnumToString(c) << " " << EnumToString(a);
        return *b;
    }
    ry::GameObject& ToolbarButton(const char* name) {
        ry::GameObject* b = Gameplay()->gameObject().FindRecursive(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // Clear all; the tool menu the screen reopens is put away again.
    void ClearAll() {
        TapOn(ToolbarButton("bt_clearAll"));
        Gameplay()->MenuOf(CategoryItemType::Tool)->SetActive(false);
        host->RunFrames(1);
    }
    // The item a selected object stands for: a body part's human.
    static ry::GameObject* ItemOf(ry::GameObject* selected) {
        if (!selected) return nullptr;
        if (auto* part = selected->GetComponent<BaseBodyPartController>()) return part->GetParentObject();
        return selected;
    }
    bool MenuMarker(CategoryItemType c, ActionObjectType a) { return Gameplay()->actionMenu.Marker(c, a); }
    bool PanelShown(const ry::Ref<ry::GameObject>& panel) const { return panel && panel->activeInHierarchy(); }
    GeneralVariables& Flags() const { return *hub->generalVariables; }

    std::string assetDir;
    std::vector<std::string> savedRoots;
    GameplayMgr* gm = nullptr;
};

}  // namespace game::testing
