// Firing allocates nothing once the pools are warm: the real host on the
// gameplay screen, guns held on the trigger into a steel plate and a crate
// (bullets, sparks and impact sounds all pooled), frames counted after a warm-up.
// This test binary counts every C++ allocation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/scenario.hpp"
#include "game/core/simple_pool.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/weapons/pistol_gun_controller.hpp"
#include "tests/game/shell/shell_fixture.hpp"
#include "tests/support/counting_allocator.hpp"

namespace game {
namespace {

constexpr int kCountedFrames = 180;

class GunAllocationTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Log lines go to stderr here: a collected line would be an allocation of its own.
        ry::SetLogSink(nullptr);
        StartGame();
        ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
        std::string error;
        auto steps = ry::ParseScenario(R"([{"wait": 4}, {"pressUI": "CanvasHome/UIHome/bt_play"}, {"wait": 1}])",
                                       "play.json", &error);
        ASSERT_TRUE(steps) << error;
        ry::ScenarioRunner runner(*host);
        ASSERT_TRUE(runner.Run(*steps, &error)) << error;
        gm = hub->gameplayMgr.Get();
        ASSERT_NE(gm, nullptr);
    }

    void TearDown() override {
        host.reset();
        SimplePool::Clear();
        ShellTest::TearDown();
    }

    ry::GameObject* Place(CategoryItemType category, ObjectID id, ry::Vec2 at) {
        gm->ClickItem(category, id);
        gm->SpawnItemAtPos(at);
        return gm->allObjects().empty() ? nullptr : gm->allObjects().back().Get();
    }

    GameplayMgr* gm = nullptr;
};

TEST_F(GunAllocationTest, HeldTriggersAllocateNothingOnceThePoolsAreWarm) {
    ASSERT_NE(Place(CategoryItemType::Material, ObjectID::Steel, {6, -1}), nullptr);
    ASSERT_NE(Place(CategoryItemType::Material, ObjectID::Wood, {4, 3}), nullptr);
    std::vector<PistolGunController*> guns;
    const std::pair<ObjectID, ry::Vec2> placed[] = {{ObjectID::Pistol, {-2, -2.5f}},
                                                    {ObjectID::Ak47, {-2, -1.5f}},
                                                    {ObjectID::MiniGun, {-2, -0.3f}},
                                                    {ObjectID::Shotgun, {-2, 3.2f}}};
    for (const auto& [id, at] : placed) {
        ry::GameObject* go = Place(CategoryItemType::FireArm, id, at);
        ASSERT_NE(go, nullptr) << EnumToString(id);
        auto* gun = go->GetComponent<PistolGunController>();
        ASSERT_NE(gun, nullptr);
        gun->Pin(true);
        guns.push_back(gun);
    }
    host->RunSeconds(2.5);  // every gun past its first cooldown
    for (PistolGunController* gun : guns) gun->HoldActive();
    host->RunSeconds(4);  // bullets, sparks and sounds have filled their pools

    std::vector<double> lastShots;
    for (PistolGunController* gun : guns) lastShots.push_back(gun->LastTimeAttack());
    const size_t before = counting_allocator::Count();
    host->RunFrames(kCountedFrames);
    EXPECT_EQ(counting_allocator::Count() - before, 0u) << "frames of continuous fire";
    for (size_t i = 0; i < guns.size(); ++i) EXPECT_GT(guns[i]->LastTimeAttack(), lastShots[i]) << "it kept firing";
}

}  // namespace
}  // namespace game
