// Guns the way a player uses them, through the scripted-run path: chosen from
// the FireArm menu, placed with a tap, fired with Active, held, flipped and
// resized from the action operations, listed in the snapshot, and gone with
// everything they fired when the player leaves the map.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/resources/template_library.hpp"
#include "game/objects/i_accessory_object.hpp"
#include "game/objects/i_bullet.hpp"
#include "game/weapons/arrow_bullet_controller.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/scenario_steps.hpp"
#include "game/shell/snapshot_step.hpp"
#include "game/weapons/base_bullet_controller.hpp"
#include "game/weapons/gun_resources.hpp"
#include "game/weapons/flame_thrower.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "game/weapons/tesla_gun_controller.hpp"
#include "tests/game/shell/shell_fixture.hpp"

namespace game {
namespace {

class FirefightScenarioTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterScenarioSteps();
        StartGame();
        ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
        runner = std::make_unique<ry::ScenarioRunner>(*host);
    }
    void TearDown() override {
        runner.reset();
        host.reset();
        SimplePool::Clear();
        ShellTest::TearDown();
    }

    void Play(const std::string& steps) {
        std::string err;
        auto scenario = ry::ParseScenario("[" + steps + "]", "firefight.json", &err);
        ASSERT_TRUE(scenario) << err;
        ASSERT_TRUE(runner->Run(*scenario, &err)) << err;
    }
    static std::string At(ry::Vec2 p) {
        return "{\"world\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]}";
    }
    void Operate(const char* operation, ry::Vec2 at, const char* value = nullptr) {
        Play(std::string("{\"operation\": \"") + operation + "\", \"at\": " + At(at) +
             (value ? std::string(", \"value\": ") + value : "") + "}");
    }

    // Every projectile object in the scene, active or waiting in its pool.
    std::vector<BaseBulletController*> Bullets(bool activeOnly) {
        std::vector<BaseBulletController*> out;
        ry::Scene& s = host->scene();
        for (int i = 0; i < s.rootCount(); ++i)
            for (auto* b : s.root(i)->GetComponentsInChildren<BaseBulletController>(true))
                if (!b->gameObject().IsBeingDestroyed() && (!activeOnly || b->IsFlying())) out.push_back(b);
        return out;
    }

    // When the gun last shot: the gun's own clock, or for a bow the number of
    // its arrows in the map (they stay where they strike).
    double LastShot(ry::GameObject& item) {
        if (auto* gun = item.GetComponent<PistolGunController>()) return gun->LastTimeAttack();
        if (auto* tesla = item.GetComponent<TeslaGunController>()) return tesla->BoltsFired();
        int arrows = 0;
        ry::Scene& s = host->scene();
        for (int i = 0; i < s.rootCount(); ++i) arrows += s.root(i)->GetComponent<ArrowController>() != nullptr;
        return arrows;
    }

    ry::GameObject* PlacedGun() {
        const auto& all = hub->gameplayMgr->allObjects();
        return all.empty() ? nullptr : all.back().Get();
    }

    bool ItemMenuOpen() const {
        ry::GameObject* menu = host->scene().Find("UIGameplay");
        menu = menu ? menu->FindRecursive("containMenuItem") : nullptr;
        return menu && menu->activeInHierarchy();
    }

    std::unique_ptr<ry::ScenarioRunner> runner;
};

TEST_F(FirefightScenarioTest, APistolFromTheMenuFiresHoldsFlipsAndLeavesWithItsBulletsWithTheMap) {
    Play(R"({"wait": 4}, {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1},
            {"pressUI": "UIGameplay/containTabItem/tabGun"}, {"wait": 0.4},
            {"pressUI": "UIGameplay/Pistol"}, {"wait": 0.3},
            {"tap": {"world": [3, 0]}}, {"wait": 2.5})");
    ry::GameObject* gun = PlacedGun();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->GetComponent<IGeneralObject>()->GetObjectId(), ObjectID::Pistol);
    bool listed = false;
    for (const auto& item : SnapshotItems()) listed |= item.value("objectID", "") == "Pistol";
    EXPECT_TRUE(listed) << "the snapshot lists the gun";

    Operate("active", gun->position());
    EXPECT_EQ(Bullets(true).size(), 1u);

    // Shots counted frame by frame: the kicks turn the gun, so some bullets
    // strike the ground at once and are pooled again.
    auto* pistol = gun->GetComponent<PistolGunController>();
    ASSERT_NE(pistol, nullptr);
    auto shotsDuring = [&](double seconds) {
        int shots = 0;
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            const double before = pistol->LastTimeAttack();
            host->RunFrames(1);
            shots += pistol->LastTimeAttack() != before;
        }
        return shots;
    };
    Operate("holdActive", gun->position());
    EXPECT_GE(shotsDuring(1.0), 4) << "held, it keeps firing";
    Operate("stopHoldActive", gun->position());
    EXPECT_EQ(shotsDuring(0.6), 0) << "released, it stops";

    Operate("flip", gun->position());
    Operate("resize", gun->position(), "1.5");
    Play(R"({"wait": 0.3})");
    Operate("active", gun->position());
    ASSERT_NE(pistol->LastBullet(), nullptr);
    BaseBulletController* last = pistol->LastBullet()->GetComponent<BaseBulletController>();
    const ry::Vec2 barrel = gun->right() * (gun->localScale().x > 0 ? 1.0f : -1.0f);
    EXPECT_LT(gun->localScale().x, 0.0f);
    EXPECT_GT(ry::Dot(last->gameObject().right(), barrel), 0.99f) << "flipped, it fires out of the turned barrel";
    EXPECT_FLOAT_EQ(last->Scale(), 1.5f);

    // Some bullets fly, others wait in the pool: leaving the map takes both.
    ASSERT_FALSE(Bullets(true).empty());
    ASSERT_GT(Bullets(false).size(), Bullets(true).size());
    Play(R"({"pressUI": "UIGameplay/bt_home"}, {"wait": 0.5})");
    EXPECT_TRUE(Bullets(false).empty()) << "every bullet, flying or pooled, is gone";
    Pool* pool = SimplePool::FindPool(GunResources::Prefab(PrefabName::BulletPistol));
    ASSERT_NE(pool, nullptr);
    for (const auto& entry : pool->inactive) EXPECT_EQ(entry.Get(), nullptr) << "no pool entry refers to a bullet";

    // The pool makes fresh ones for the next gun.
    Play(R"({"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1},
            {"pressUI": "UIGameplay/containTabItem/tabGun"}, {"wait": 0.4},
            {"pressUI": "UIGameplay/Pistol"}, {"wait": 0.3}, {"tap": {"world": [3, 0]}}, {"wait": 2.5})");
    ASSERT_NE(PlacedGun(), nullptr);
    Operate("active", PlacedGun()->position());
    EXPECT_EQ(Bullets(true).size(), 1u);
}

// Every gun the FireArm menu offers (those built so far) is dropped from its
// button, flipped, resized, activated and held, and shoots each time.
TEST_F(FirefightScenarioTest, EveryGunInTheMenuDropsFlipsResizesAndFires) {
    Play(R"({"wait": 4}, {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1},
            {"pressUI": "UIGameplay/containTabItem/tabGun"}, {"wait": 0.4})");
    const std::vector<std::string> templates = ry::ListTemplatePaths();
    int guns = 0;
    for (ObjectID id : hub->gameDataMgr->GetWeaponsGroup(CategoryItemType::FireArm)) {
        const std::string path = hub->gameDataMgr->GetDataWeapon(id)->prefabPath;
        if (std::find(templates.begin(), templates.end(), path) == templates.end()) continue;  // not built yet
        SCOPED_TRACE(EnumToString(id));
        // The menu may have closed over the last item's actions: a player opens the tab again.
        if (!ItemMenuOpen())
            Play(R"({"pressUI": "UIGameplay/containTabItem/tabGun"}, {"wait": 0.4})");
        Play("{\"pressUI\": \"UIGameplay/containMenuItem/" + EnumToString(id) + "\"}, {\"wait\": 0.3}, {\"tap\": {\"world\": [3, 0]}}, "
             "{\"wait\": 2.5}");
        ry::GameObject* item = PlacedGun();
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->GetComponent<IGeneralObject>()->GetObjectId(), id);
        if (id == ObjectID::CrossbowArrow) {  // a loose bolt: it lies there, a blade
            Operate("flip", item->position());
            Operate("resize", item->position(), "1.2");
            EXPECT_NE(item->GetComponent<IBullet>(), nullptr);
        } else if (auto* flamer = item->GetComponent<FlameThrower>()) {  // a toggle, not a shot
            ++guns;
            Operate("flip", item->position());
            Operate("resize", item->position(), "1.2");
            Operate("active", item->position());
            Play(R"({"wait": 0.2})");
            EXPECT_TRUE(flamer->FireParticle()->activeSelf()) << "Active lights it";
            Operate("deactive", item->position());
            EXPECT_FALSE(flamer->FireParticle()->activeSelf()) << "Deactive puts it out";
        } else if (id == ObjectID::OpticBlast) {  // worn on a head, it fires only there
            Operate("flip", item->position());
            Operate("resize", item->position(), "1.2");
            EXPECT_NE(item->GetComponent<IAccessoryObject>(), nullptr);
        } else {
            ++guns;
            Operate("flip", item->position());
            Operate("resize", item->position(), "1.2");
            const double before = LastShot(*item);
            Operate("active", item->position());
            Play(R"({"wait": 0.2})");
            const double active = LastShot(*item);
            EXPECT_GT(active, before) << "Active shoots";
            Operate("holdActive", item->position());
            Play(R"({"wait": 3.2})");
            Operate("stopHoldActive", item->position());
            if (id == ObjectID::GravityGun)
                EXPECT_EQ(LastShot(*item), active) << "one press, one grab: no auto-fire";
            else
                EXPECT_GT(LastShot(*item), active) << "held, it shoots again";
        }
        // A double tap selects it and Delete takes it, so the next one lands in its place.
        Play("{\"tap\": " + At(item->position()) + "}, {\"tap\": " + At(item->position()) +
             "}, {\"wait\": 0.3}, {\"key\": \"Delete\"}, {\"wait\": 0.3}");
    }
    EXPECT_EQ(guns, 14);
}

}  // namespace
}  // namespace game
