// Pressing Play does not build a map: every map is built into its pool while
// the loading picture shows, and entering one only switches it on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/engine_host.hpp"
#include "engine/resources/preference_store.hpp"
#include "game/core/enums/map_name.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/first_scene.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"
#include "tests/game/shell/shell_fixture.hpp"

namespace game {
namespace {

using MapsBuiltAheadTest = testing::ShellTest;

TEST_F(MapsBuiltAheadTest, EveryMapWaitsInItsPoolAndPlayTakesItFromThere) {
    SimplePool::Clear();
    StartAndEnterHome();

    for (int i = 0; auto map = EnumFromNumber<MapName>(i); ++i) {
        SCOPED_TRACE(EnumToString(*map));
        Pool* pool = SimplePool::FindPool(hub->prefabMgr->GetPrefab(*map));
        ASSERT_NE(pool, nullptr) << "built before Play";
        EXPECT_EQ(pool->inactive.size(), 1u);

        hub->generalVariables->mapSelected = i;
        hub->sceneMgr->LoadGameplay();
        ASSERT_TRUE(hub->gameplayMgr->goMap());
        EXPECT_TRUE(pool->inactive.empty()) << "the waiting map is the one entered";
        EXPECT_EQ(pool->nextId, 2) << "no second copy was built";
        host->RunFrames(2);
        hub->sceneMgr->LoadSceneHome();
        host->RunFrames(2);
    }
    SimplePool::Clear();
}

}  // namespace
}  // namespace game
