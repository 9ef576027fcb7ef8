// A blast allocates nothing once its effect's pool is warm: the real game with
// crates and grenades on the field map; the first blast fills the pools, the
// next ones (the explosion itself, the damage and pushes, the effect with its
// debris bouncing off the ground, its return to the pool) are counted. No
// human stands in the blasts: a limb torn off is the human's business, not the
// explosion's. This test binary counts every C++ allocation; Box2D's own malloc
// is not counted.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/engine_host.hpp"
#include "game/core/simple_pool.hpp"
#include "game/explosives/grenade_controller.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "tests/game/shell/shell_fixture.hpp"
#include "tests/support/counting_allocator.hpp"

namespace game {
namespace {

class ExplosionAllocationTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Log lines go to stderr here: a collected line would be an allocation of its own.
        ry::SetLogSink(nullptr);
        StartAndEnterHome();
        hub->sceneMgr->LoadGameplay();
        host->RunFrames(2);
        sandbox = hub->gameplayMgr.Get();
        ASSERT_NE(sandbox, nullptr);
        for (float x : {-5.5f, 1.0f, 2.2f, 3.4f}) Place(CategoryItemType::Material, ObjectID::Wood, {x, 0.8f});
        Place(CategoryItemType::Material, ObjectID::Glass, {-1.5f, 1});
        // Farther apart than their radius, so that each goes off alone.
        for (float x : {-13.0f, -6.5f, 0.5f, 7.0f, 13.5f}) {
            Place(CategoryItemType::Explosive, ObjectID::Grenade, {x, 3});
            grenades.push_back(sandbox->allObjects().back()->GetComponent<GrenadeController>());
        }
        host->RunSeconds(4);  // everything lands and settles
    }

    void TearDown() override {
        host.reset();
        SimplePool::Clear();
        ShellTest::TearDown();
    }

    void Place(CategoryItemType category, ObjectID id, ry::Vec2 at) {
        sandbox->ClickItem(category, id);
        sandbox->SpawnItemAtPos(at);
    }

    GameplayMgr* sandbox = nullptr;
    std::vector<GrenadeController*> grenades;
};

TEST_F(ExplosionAllocationTest, ABlastWithWarmPoolsAllocatesNothing) {
    ASSERT_EQ(grenades.size(), 5u);
    for (GrenadeController* g : grenades) ASSERT_NE(g, nullptr);
    grenades[0]->Explosion();  // fills the effect's pool and the blast's lists
    host->RunSeconds(3);
    for (size_t i = 1; i < grenades.size(); ++i) {
        const size_t before = counting_allocator::Count();
        grenades[i]->Explosion();
        host->RunSeconds(3);  // the effect plays out and goes back to its pool
        EXPECT_EQ(counting_allocator::Count() - before, 0u) << "blast " << i;
    }
}

}  // namespace
}  // namespace game
