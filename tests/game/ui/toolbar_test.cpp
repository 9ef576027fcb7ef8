// The gameplay toolbar and its desktop keys: settings, delete, clear all,
// undo, show/hide all, pause, slow motion and the tutorial.

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/input/keys.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/core/config/game_config.hpp"
#include "game/ui/ui_tutorial.hpp"
#include "tests/game/ui/action_menu_fixture.hpp"

namespace game::testing {
namespace {

using C = CategoryItemType;

// Drives the toolbar through injected taps and keystrokes and checks that the flags, the global
// clock and the button icons agree after each one. Every test calls Enter first. The steps within
// a test build on one another, so the order of the taps matters: slow motion chosen during a pause
// shows up in the clock only after the resume. Item counts come from the sandbox's object list,
// leaving out objects that are already being destroyed.
class Toolbar : public ActionMenuTest {
protected:
    bool Icon(const char* button, const char* icon) { return Shown(&ToolbarButton(button), icon); }
    ry::Color SlowTint() {
        return ToolbarButton("bt_SlowMotion").FindRecursive("icon")->GetComponent<ry::Image>()->color;
    }
    // Flags, clock and icons tell the same story.
    void ExpectTime(bool paused, bool slow, float scale) {
        EXPECT_EQ(Flags().isPauseGame, paused);
        EXPECT_EQ(Flags().isSlowMotion, slow);
        // The scale is passed separately because it does not follow from the slow flag alone:
        // paused with slow motion on expects 0 while the flag stays true.
        EXPECT_FLOAT_EQ(ry::Time::TimeScale(), scale);
        EXPECT_EQ(Icon("bt_PauseResume", "icon_pause"), !paused);
        EXPECT_EQ(Icon("bt_PauseResume", "icon_resume"), paused);
        // Only white is fixed, as the sign for off. Any other tint counts as on, so the
        // slow-motion colour can be restyled without touching the tests.
        EXPECT_EQ(SlowTint() == ry::Color::White(), !slow);
    }
    void Key(ry::Key key) {
        // Press and release are both injected before the three frames run, so one call is one
        // whole keystroke and toggles a key's action once.
        host->injector().Key(key, true);
        host->injector().Key(key, false);
        host->RunFrames(3);
    }
    int LiveItems() const {
        int n = 0;
        // A null entry or an object being destroyed adds 0, so an item just deleted is not counted
        // even while the list still holds it.
        for (auto& e : gm->allObjects()) n += e && !e->IsBeingDestroyed();
        return n;
    }
};

TEST_F(Toolbar, PauseAndSlowMotionKeepSlowMotionAcrossThePause) {
    Enter();
    const float slow = GameConfig::TimeScaleSlowMotion;
    struct Step {
        const char* button;
        bool paused, slow;
        float scale;
    };
    // Each row is a tap and the state after it, carrying on from the row before. Rows 1 to 3
    // switch slow motion on during a pause and resume at the slow scale; rows 6 to 8 switch it off
    // during a pause and resume at 1.
    const Step steps[] = {
        {"bt_PauseResume", true, false, 0},  {"bt_SlowMotion", true, true, 0},   // only the flag while paused
        {"bt_PauseResume", false, true, slow}, {"bt_SlowMotion", false, false, 1},
        {"bt_SlowMotion", false, true, slow},  {"bt_PauseResume", true, true, 0},
        {"bt_SlowMotion", true, false, 0},   {"bt_PauseResume", false, false, 1},
    };
    for (const Step& s : steps) {
        TapOn(ToolbarButton(s.button));
        SCOPED_TRACE(s.button);
        ExpectTime(s.paused, s.slow, s.scale);
    }
}

TEST_F(Toolbar, SpacePausesAndResumesAndSTogglesSlowMotion) {
    Enter();
    Key(ry::Key::Space);
    ExpectTime(true, false, 0);
    Key(ry::Key::S);
    ExpectTime(true, true, 0);
    Key(ry::Key::Space);
    // The S pressed during the pause changed only the flag; it reaches the clock here, on the
    // resume.
    ExpectTime(false, true, GameConfig::TimeScaleSlowMotion);
    Key(ry::Key::S);
    ExpectTime(false, false, 1);
}

TEST_F(Toolbar, ClearAllDuringAPauseInSlowMotionLeavesTheWorldRunningAndSaysSo) {
    Enter();
    ry::GameObject* crate = Place(C::Material, ObjectID::Wood, kSpotX[0]);
    ASSERT_NE(crate, nullptr);
    TapOn(ToolbarButton("bt_SlowMotion"));
    TapOn(ToolbarButton("bt_PauseResume"));
    ExpectTime(true, true, 0);
    // Both flags are on at this point, so clearing has to reset each of them as well as the clock.
    ClearAll();
    ExpectTime(false, false, 1);
    EXPECT_EQ(LiveItems(), 0);
    // Input is no longer treated as paused: a tap places again.
    Place(C::Material, ObjectID::Wood, kSpotX[1]);
    EXPECT_EQ(LiveItems(), 1);
}

TEST_F(Toolbar, DeleteUndoAndClearAllRemoveWhatTheySay) {
    Enter();
    // Refs are kept because the test asks after each removal which crates still exist: a Ref to a
    // destroyed object tests false, where a raw pointer would dangle.
    std::vector<ry::Ref<ry::GameObject>> crates;
    for (float x : kSpotX) crates.emplace_back(Place(C::Material, ObjectID::Wood, x));
    ASSERT_EQ(LiveItems(), 3);

    DoubleTap(*crates[0]);
    TapOn(ToolbarButton("bt_clearLiving"));
    EXPECT_FALSE(crates[0]);
    EXPECT_EQ(LiveItems(), 2);
    EXPECT_TRUE(gm->multilObjectSelected().empty());

    // The count runs 3, 2, 1, 0: delete takes crate 0, undo crate 2 and the final clear crate 1.
    TapOn(ToolbarButton("bt_undo"));
    EXPECT_EQ(LiveItems(), 1);
    EXPECT_TRUE(crates[1]);
    EXPECT_FALSE(crates[2]);  // the last one placed went

    // The action menu is opened first so that clearing has something to close.
    DoubleTap(*crates[1]);
    ASSERT_TRUE(Gameplay()->IsShowingMenuAction());
    ClearAll();
    EXPECT_EQ(LiveItems(), 0);
    EXPECT_FALSE(Gameplay()->IsShowingMenuAction());
}

TEST_F(Toolbar, ShowHideAllTwiceBringsBackTheMenuThatWasOpen) {
    Enter();
    UIGameplay& ui = *Gameplay();
    ry::GameObject& itemMenu = ui.rectContainMenuItem->gameObject();
    ry::GameObject& actionMenu = ui.rectContainMenuAction->gameObject();
    ry::GameObject* crate = Place(C::Material, ObjectID::Wood, kSpotX[0]);
    ASSERT_NE(crate, nullptr);
    // The second pass relies on the first having brought everything back, since the crate must be
    // on view to be double-tapped.
    for (bool actionMenuOpen : {false, true}) {
        SCOPED_TRACE(actionMenuOpen ? "action menu open" : "item menu open");
        if (actionMenuOpen) DoubleTap(*crate);
        ASSERT_EQ(actionMenu.activeSelf(), actionMenuOpen);
        ASSERT_EQ(itemMenu.activeSelf(), !actionMenuOpen);

        TapOn(ToolbarButton("bt_ShowHideAll"));
        EXPECT_FALSE(ui.isShowingAllMenu);
        for (ry::GameObject* o : {ui.goContainTabItem.Get(), ui.goBottomLeft.Get(), ui.goBottomRight.Get(), &itemMenu,
                                  &actionMenu, &ui.rectContainMenuTool->gameObject()})
            EXPECT_FALSE(o->activeSelf()) << o->name();
        EXPECT_TRUE(ui.goTopRight->activeSelf());
        EXPECT_TRUE(Icon("bt_ShowHideAll", "icon_show"));
        EXPECT_FALSE(Icon("bt_ShowHideAll", "icon_hide"));
        EXPECT_TRUE(ui.IsShowingMenuAction());  // nothing is placed meanwhile

        TapOn(ToolbarButton("bt_ShowHideAll"));
        EXPECT_TRUE(ui.isShowingAllMenu);
        // Exactly one of the two menus was open before hiding, and the same one must return, not a
        // fixed default.
        EXPECT_EQ(actionMenu.activeSelf(), actionMenuOpen);
        EXPECT_EQ(itemMenu.activeSelf(), !actionMenuOpen);
        for (ry::GameObject* o : {ui.goContainTabItem.Get(), ui.goBottomLeft.Get(), ui.goBottomRight.Get()})
            EXPECT_TRUE(o->activeSelf()) << o->name();
        EXPECT_TRUE(Icon("bt_ShowHideAll", "icon_hide"));
    }
}

TEST_F(Toolbar, SettingsAndTutorialButtonsOpenTheirPopups) {
    Enter();
    TapOn(ToolbarButton("bt_setting"));
    EXPECT_TRUE(Popups().CheckPopupActive(UIName::PopupSettingGameplay));
    EXPECT_FLOAT_EQ(ry::Time::TimeScale(), 0.0f);
    // Closed before going on, so that the tutorial button is tapped without this popup over it.
    TapOn(*Popups().ActiveInstance(UIName::PopupSettingGameplay)->FindRecursive("bt_continue"));
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::PopupSettingGameplay));

    TapOn(ToolbarButton("bt_tutorial"));
    ASSERT_TRUE(Popups().CheckPopupActive(UIName::UITutorial));
    UITutorial* tutorial = hub->uiMgr->uiTutorial.Get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->currentIndexTut, 0);
    // Opened for browsing: next, previous and the dots show.
    EXPECT_TRUE(tutorial->btNext->gameObject().activeSelf());
    EXPECT_TRUE(tutorial->trContainDots->activeSelf());
}

}  // namespace
}  // namespace game::testing
