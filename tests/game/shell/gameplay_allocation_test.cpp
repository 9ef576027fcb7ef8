// Steady gameplay frames allocate nothing: the real host with the gameplay
// screen up, items placed through the menu and taps, then frames with every item
// at rest and frames with one item dragged around by a finger. This test binary
// counts every C++ allocation (ours and the standard library's); Box2D takes
// its solver scratch memory from malloc, which is not counted.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/input/input_injector.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/scenario.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/simple_pool.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "tests/game/shell/shell_fixture.hpp"
#include "tests/support/counting_allocator.hpp"

namespace game {
namespace {

constexpr int kCountedFrames = 180;

int AwakeBodies(ry::PhysicsWorld& world) {
    int n = 0;
    for (b2Body* b = world.b2world().GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake();
    return n;
}

class GameplayAllocationTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Log lines go to stderr here: a collected line would be an allocation of its own.
        ry::SetLogSink(nullptr);
        StartGame();
        ASSERT_FALSE(hub->startupFailed()) << hub->startupError();
        // Play, the material menu, and a pile of crates, bricks and glass placed by taps.
        std::string error;
        auto steps = ry::ParseScenario(R"([
            {"wait": 4},
            {"pressUI": "CanvasHome/UIHome/bt_play"},
            {"wait": 1},
            {"pressUI": "UIGameplay/containTabItem/tabMaterial"},
            {"wait": 0.5},
            {"pressUI": "UIGameplay/Wood"}, {"wait": 0.3},
            {"tap": {"world": [-3, 1]}}, {"wait": 0.5},
            {"tap": {"world": [-1.5, 1]}}, {"wait": 0.5},
            {"tap": {"world": [-2.2, 3]}}, {"wait": 0.5},
            {"pressUI": "UIGameplay/Glass"}, {"wait": 0.3},
            {"tap": {"world": [1, 1]}}, {"wait": 0.5},
            {"tap": {"world": [1, 3.5]}}, {"wait": 0.5},
            {"pressUI": "UIGameplay/Wall"}, {"wait": 0.3},
            {"tap": {"world": [4, 1]}}, {"wait": 0.5}
        ])",
                                       "pile.json", &error);
        ASSERT_TRUE(steps) << error;
        ry::ScenarioRunner runner(*host);
        ASSERT_TRUE(runner.Run(*steps, &error)) << error;
        gm = hub->gameplayMgr.Get();
        ASSERT_NE(gm, nullptr);
        ASSERT_GE(gm->allObjects().size(), 6u) << "the taps placed the pile";
        ASSERT_TRUE(hub->popupMgr->CheckPopupActive(UIName::UIGameplay)) << "the gameplay screen is up";
        host->RunSeconds(8);  // the pile settles and the preferences are saved
    }

    void TearDown() override {
        host.reset();
        SimplePool::Clear();
        ShellTest::TearDown();
    }

    GameplayMgr* gm = nullptr;
};

TEST_F(GameplayAllocationTest, RestingAndDraggingFramesAllocateNothing) {
    ry::PhysicsWorld& physics = host->physics();
    ASSERT_EQ(AwakeBodies(physics), 0) << "every item rests";
    size_t before = counting_allocator::Count();
    host->RunFrames(kCountedFrames);
    EXPECT_EQ(counting_allocator::Count() - before, 0u) << "frames with everything at rest";

    // Pick up the crate placed first and swing it round in circles.
    ry::InputInjector& in = host->injector();
    in.UseCamera(*hub->mainCamera);
    ry::GameObject* crate = gm->allObjects().front().Get();
    ASSERT_NE(crate, nullptr);
    const ry::Vec2 grip = crate->position();
    auto fingerAt = [&](int frame) {
        const float turn = static_cast<float>(frame) * 0.1f;
        return grip + ry::Vec2{1.5f * std::cos(turn) - 1.5f, 2.0f + 1.5f * std::sin(turn)};
    };
    in.FingerDown(0, in.WorldToScreen(grip));
    host->RunFrames(1);
    for (int frame = 0; frame < 60; ++frame) {  // the drag starts and its first contacts come and go
        in.FingerMove(0, in.WorldToScreen(fingerAt(frame)));
        host->RunFrames(1);
    }
    ASSERT_EQ(gm->resultPointerDown(), HandPointerDownResult::Object);
    ASSERT_TRUE(gm->relativeJointHoldObject()) << "the crate is held by the drag joint";
    before = counting_allocator::Count();
    for (int frame = 60; frame < 60 + kCountedFrames; ++frame) {
        in.FingerMove(0, in.WorldToScreen(fingerAt(frame)));
        host->RunFrames(1);
    }
    EXPECT_EQ(counting_allocator::Count() - before, 0u) << "frames with an item dragged around";
    EXPECT_GT(ry::Distance(crate->position(), grip), 1.0f) << "the crate followed the finger";
    in.FingerUp(0, in.WorldToScreen(fingerAt(60 + kCountedFrames)));
    host->RunFrames(2);
}

TEST_F(GameplayAllocationTest, FramesWithHumansStandingIdleOrWalkingAllocateNothing) {
    // Two humans tapped in beside the pile; they land and stand. Standing
    // humans never sleep: their balance forces and timers run every step.
    std::string error;
    auto steps = ry::ParseScenario(R"([
        {"pressUI": "UIGameplay/containTabItem/tabLive"},
        {"wait": 0.4},
        {"pressUI": "UIGameplay/TomatoMan"}, {"wait": 0.3},
        {"tap": {"world": [7, 1]}}, {"wait": 0.3},
        {"pressUI": "UIGameplay/MetalMan"}, {"wait": 0.3},
        {"tap": {"world": [9, 1]}}
    ])",
                                   "humans.json", &error);
    ASSERT_TRUE(steps) << error;
    ry::ScenarioRunner runner(*host);
    ASSERT_TRUE(runner.Run(*steps, &error)) << error;
    ASSERT_EQ(gm->livingObjects().size(), 2u) << "the taps placed both humans";
    host->RunSeconds(5);  // landed, stood up, the ground checks settled
    const size_t before = counting_allocator::Count();
    host->RunFrames(kCountedFrames);
    EXPECT_EQ(counting_allocator::Count() - before, 0u) << "frames with two humans standing idle";

    // Then they walk: every step starts a new swing of the legs.
    for (const auto& entry : gm->livingObjects())
        if (ry::GameObject* human = entry.Get()) human->GetComponent<HumanController>()->RunAnimWalk();
    host->RunSeconds(3);
    const size_t walking = counting_allocator::Count();
    host->RunFrames(kCountedFrames * 3);
    EXPECT_EQ(counting_allocator::Count() - walking, 0u) << "frames with two humans walking";
}

}  // namespace
}  // namespace game
