// The home screen: map buttons and the play button.

#include "engine/ui/button.hpp"
#include "game/core/general_variables.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

using HomeScreen = UITest;

// Starts the game into the home screen, taps the three children of containMap in turn, and after
// each tap compares the stored map index and the highlights with that child's index. The loop
// leaves index 2 chosen, so that is the map the play button has to open, and going home again has
// to set the choice back to 0.
TEST_F(HomeScreen, MapButtonsChooseTheMapAndPlayOpensIt) {
    StartAndEnterHome();
    host->RunFrames(2);
    ry::GameObject* home = Popups().ActiveInstance(UIName::UIHome);
    ASSERT_NE(home, nullptr);
    ry::GameObject* maps = home->FindRecursive("containMap");
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(maps->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        TapOn(*maps->child(i));
        EXPECT_EQ(hub->generalVariables->mapSelected, i);
        // All three highlights are checked after each tap, so one left on from the previous choice
        // fails too.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(Shown(maps->child(j), "active"), i == j);
        const ry::Vec2 size = maps->child(i)->GetComponent<ry::RectTransform>()->size();
        EXPECT_FLOAT_EQ(size.x, size.y);
    }
    TapOn(*home->FindRecursive("bt_play"));
    EXPECT_EQ(hub->gameplayMgr->openMap(), 2);
    EXPECT_TRUE(Popups().CheckPopupActive(UIName::UIGameplay));

    // Home again: the first map is the chosen one.
    hub->sceneMgr->LoadSceneHome();
    home = Popups().ActiveInstance(UIName::UIHome);
    EXPECT_EQ(hub->generalVariables->mapSelected, 0);
    EXPECT_TRUE(Shown(home->FindRecursive("containMap")->child(0), "active"));
}

}  // namespace
}  // namespace game::testing
