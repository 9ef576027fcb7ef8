// The action menu: built from the action lists and the action data, opened
// for the selection by the sandbox, and turned into calls on the items; the
// small action bars of a held item and the side panels.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/input/keys.hpp"
#include "engine/physics/layers.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/config/game_config.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/services/game_event_log.hpp"
#include "tests/game/ui/action_menu_fixture.hpp"

namespace game::testing {
namespace {

using A = ActionObjectType;
using C = CategoryItemType;

// Rows are the button count divided by three, rounded up: 3 buttons make 1 row, 116 + 40 = 156; 4
// make 2 rows, 232 + 40 = 272; 10 make 4 rows, 464 + 40 = 504.
TEST(ActionMenuGroupHeight, RowsOfThreeTimes116Plus40) {
    const std::pair<int, float> cases[] = {{1, 156}, {3, 156}, {4, 272}, {10, 504}};
    for (auto [buttons, height] : cases) EXPECT_FLOAT_EQ(ActionMenu::GroupHeightFor(buttons), height) << buttons;
}

// Compares each built menu with the flat action list it came from. One index, next, runs on across
// the groups, so the buttons read group by group must follow the exact order of the list.
TEST_F(ActionMenuTest, EachCategoryHasItsActionsInGroupsWithLabelsAndIconsFromTheData) {
    Enter();
    const ActionMenu& menus = Gameplay()->actionMenu;
    const GameDataMgr& data = *hub->gameDataMgr;
    for (C none : {C::Power, C::Tool}) EXPECT_EQ(menus.MenuOf(none), nullptr) << EnumToString(none);
    for (const CategoryActionLists& lists : GameConfig::ActionListsByCategory()) {
        SCOPED_TRACE(EnumToString(lists.category));
        ry::GameObject* menu = menus.MenuOf(lists.category);
        ASSERT_NE(menu, nullptr);
        ry::GameObject& content = *menu->FindRecursive("Content");
        // Walk the groups in order: each holds a run of actions of one kind.
        size_t next = 0;
        float heights = 0;
        for (int g = 0; g < content.childCount(); ++g) {
            ry::GameObject& group = *content.child(g);
            // The first action not matched yet decides the kind of the whole group; every further
            // button in it must agree.
            const CategoryAction kind = data.GetDataActionItem(lists.full[next]).value().category;
            // Two neighbouring groups of one kind would mean that a run was split. The same kind
            // may still come back later in the list.
            if (g > 0) {
                EXPECT_NE(kind, data.GetDataActionItem(lists.full[next - 1]).value().category);
            }
            for (int b = 0; b < group.childCount(); ++b, ++next) {
                // Stops before the next line reads past the end of the list when a menu has more
                // buttons than actions.
                ASSERT_LT(next, lists.full.size());
                const DataAction row = data.GetDataActionItem(lists.full[next]).value();
                EXPECT_EQ(row.category, kind);
                ry::GameObject* button = group.child(b);
                EXPECT_EQ(menus.ButtonOf(lists.category, row.actionId), button);
                EXPECT_EQ(button->FindRecursive("txt_item")->GetComponent<ry::Text>()->text, row.name);
                EXPECT_EQ(button->FindRecursive("icon")->GetComponent<ry::Image>()->sprite, row.spritePath);
                EXPECT_FALSE(button->FindRecursive("active")->activeSelf());
            }
            const float h = group.GetComponent<ry::RectTransform>()->size().y;
            EXPECT_FLOAT_EQ(h, ActionMenu::GroupHeightFor(group.childCount()));
            heights += h;
        }
        // The check inside the loop catches too many buttons; this one catches too few.
        EXPECT_EQ(next, lists.full.size());
        const float spacing = content.GetComponent<ry::VerticalLayoutGroup>()->spacing;
        // The spacing counts only between groups, so n groups add n - 1 gaps. Groups of 4 and 3
        // buttons come to 272 + 156 plus one spacing.
        EXPECT_FLOAT_EQ(content.GetComponent<ry::RectTransform>()->size().y,
                        heights + spacing * static_cast<float>(content.childCount() - 1));
    }
    EXPECT_FALSE(Logged("names no icon art"));
}

// Category decides before order does: the human wins over the knife whichever is tapped first, and
// the wall wins over the rope. Between two items of the same category the one tapped last becomes
// objectSelected, so "wall + wall" expects index 1.
TEST_F(ActionMenuTest, ASelectionOpensTheMenuOfItsHighestRankingCategory) {
    struct Case {
        const char* what;
        std::vector<std::pair<C, ObjectID>> items;  // in order of selection
        C menu;
        size_t selected;  // which item becomes objectSelected
    };
    const Case cases[] = {
        {"knife + human", {{C::Stabbing, ObjectID::Knife}, {C::Living, ObjectID::TomatoMan}}, C::Living, 1},
        {"human + knife", {{C::Living, ObjectID::TomatoMan}, {C::Stabbing, ObjectID::Knife}}, C::Living, 0},
        {"rope + wall", {{C::Tool, ObjectID::Rope}, {C::Material, ObjectID::Wood}}, C::Material, 1},
        {"wall + wall", {{C::Material, ObjectID::Wood}, {C::Material, ObjectID::Wood}}, C::Material, 1},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ry::GameObject*> placed;
        for (size_t i = 0; i < c.items.size(); ++i) placed.push_back(Place(c.items[i].first, c.items[i].second, kSpotX[i]));
        // The items are placed and have landed before this tap, because game time stands still
        // during the pause and a falling item would hang in the air.
        TapOn(ToolbarButton("bt_PauseResume"));
        // Also shows that ClearAll left the game running after the previous case; otherwise the
        // tap above would have resumed instead of paused.
        ASSERT_TRUE(Flags().isPauseGame);
        for (ry::GameObject* item : placed) ASSERT_NE(item, nullptr);
        for (ry::GameObject* item : placed) TapWhilePaused(*item);
        // A body part counts as one entry, so a human tapped once adds one, just as a knife does.
        ASSERT_EQ(gm->multilObjectSelected().size(), placed.size());
        EXPECT_TRUE(Gameplay()->rectContainMenuAction->gameObject().activeSelf());
        EXPECT_TRUE(Gameplay()->actionMenu.MenuOf(c.menu)->activeSelf());
        for (const auto& [category, menu] : Gameplay()->actionMenu.dictMenuActionBars)
            if (category != c.menu) {
                EXPECT_FALSE(menu->activeSelf()) << EnumToString(category);
            }
        // Tapping a human can select one of its body parts, so the selection is traced back to the
        // whole item before it is compared.
        EXPECT_EQ(ItemOf(gm->objectSelected()), placed[c.selected]);
        // Empties the map so that the next case can use the same spots and start with nothing
        // selected.
        ClearAll();
    }
}

// Finger 0 holds the pistol through the whole test while finger 1 presses the button. The bars
// exist only for as long as the hold lasts, so lifting finger 0 early would take away the button
// under test.
TEST_F(ActionMenuTest, FreezeInTheSmallBarOfAHeldItemPinsItAndLightsBothBarsAndTheMenu) {
    Enter();
    ry::GameObject* pistol = Place(C::FireArm, ObjectID::Pistol, kSpotX[1]);
    ASSERT_NE(pistol, nullptr);
    UIGameplay& ui = *Gameplay();
    EXPECT_FALSE(ui.miniActionBar.IsShowing());

    host->injector().FingerDown(0, host->injector().WorldToScreen(pistol->position()));
    host->RunFrames(3);
    ASSERT_TRUE(ui.miniActionBar.IsShowing());
    for (const auto& [category, bars] : ui.miniActionBar.dictMenuMiniActions) {
        // Both bars of a category switch together, and those of every other category stay hidden.
        EXPECT_EQ(bars.first->activeSelf(), category == C::FireArm) << EnumToString(category);
        EXPECT_EQ(bars.second->activeSelf(), category == C::FireArm) << EnumToString(category);
    }
    auto [left, right] = ui.miniActionBar.ButtonsOf(C::FireArm, A::Freeze);
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(left->FindRecursive("txt_item")->activeSelf());  // icons only

    // The other hand taps the left bar while the first finger still holds on.
    host->injector().Tap(CenterOf(*left), 1);
    // The tap is only injected input; these frames let the screen handle it before the states are
    // read.
    host->RunFrames(3);
    // Only the left button was pressed, yet the item, both bars and the large menu must all agree
    // on the new state.
    EXPECT_TRUE(pistol->GetComponent<IBaseActionObject>()->GetStateAction(A::Freeze));
    EXPECT_TRUE(action_button::Marker(left));
    EXPECT_TRUE(action_button::Marker(right));
    EXPECT_TRUE(MenuMarker(C::FireArm, A::Freeze));

    host->injector().FingerUp(0, host->injector().WorldToScreen(pistol->position()));
    host->RunFrames(3);
    EXPECT_FALSE(ui.miniActionBar.IsShowing());
    // Hiding the bars is not enough: a remembered item would let a later press act on something
    // nobody holds.
    EXPECT_EQ(ui.miniActionBar.objectHolding(), nullptr);
}

// Each row: the items selected (one or two crates), the buttons pressed in
// order, and what must hold after the last press.
TEST_F(ActionMenuTest, ActionButtonsActOnOneItemOrOnEverySelectedItem) {
    // The check runs after the last press and before ClearAll, so the item pointers it receives
    // are still alive.
    struct Case {
        const char* what;
        int items;
        std::vector<A> presses;
        std::function<void(const std::vector<ry::GameObject*>&)> expect;
    };
    auto state = [](ry::GameObject* item, A a) { return item->GetComponent<IBaseActionObject>()->GetStateAction(a); };
    // The expectation sits inside the loop so that a failure names the item that broke the rule.
    auto everyItem = [](const std::vector<ry::GameObject*>& items, auto&& pred) {
        for (ry::GameObject* item : items) EXPECT_TRUE(pred(item)) << item->name();
    };
    // The table is built before Enter sets gm. The lambdas therefore reach gm and the screen
    // through the fixture when they are called, and nothing in a row may read them earlier.
    const Case cases[] = {
        {"freeze one", 1, {A::Freeze},
         [&](const auto& items) {
             EXPECT_TRUE(state(items[0], A::Freeze));
             EXPECT_TRUE(MenuMarker(C::Material, A::Freeze));
         }},
        {"freeze one twice", 1, {A::Freeze, A::Freeze},
         [&](const auto& items) {
             EXPECT_FALSE(state(items[0], A::Freeze));
             EXPECT_FALSE(MenuMarker(C::Material, A::Freeze));
         }},
        {"freeze two", 2, {A::Freeze},
         [&](const auto& items) {
             everyItem(items, [&](ry::GameObject* i) { return state(i, A::Freeze); });
             EXPECT_TRUE(MenuMarker(C::Material, A::Freeze));
         }},
        {"gravity one", 1, {A::ChangeGravity},
         [&](const auto& items) {
             EXPECT_TRUE(state(items[0], A::ChangeGravity));
             EXPECT_TRUE(MenuMarker(C::Material, A::ChangeGravity));
             EXPECT_TRUE(PanelShown(Gameplay()->panelChangeGravity));
         }},
        {"gravity two, twice", 2, {A::ChangeGravity, A::ChangeGravity},
         [&](const auto&) {
             // The first press switches gravity on for both crates and the second switches it off,
             // so the marker and the panel must both be gone.
             EXPECT_FALSE(MenuMarker(C::Material, A::ChangeGravity));
             EXPECT_FALSE(PanelShown(Gameplay()->panelChangeGravity));
         }},
        {"resize one", 1, {A::Resize},
         [&](const auto& items) {
             EXPECT_TRUE(state(items[0], A::Resize));
             EXPECT_TRUE(PanelShown(Gameplay()->panelResizeObject));
         }},
        {"resize two", 2, {A::Resize},
         [&](const auto&) {
             // With several items the marker stands for the whole selection, so it is checked here
             // in place of the state of a single crate.
             EXPECT_TRUE(MenuMarker(C::Material, A::Resize));
             EXPECT_TRUE(PanelShown(Gameplay()->panelResizeObject));
         }},
        {"follow one", 1, {A::CameraFollow},
         [&](const auto& items) {
             EXPECT_TRUE(state(items[0], A::CameraFollow));
             EXPECT_TRUE(gm->isCamFollowingObject());
         }},
        {"follow one, then stop", 1, {A::CameraFollow, A::CameraFollow},
         [&](const auto&) { EXPECT_FALSE(gm->isCamFollowingObject()); }},
        {"follow two", 2, {A::CameraFollow},
         [&](const auto&) {
             EXPECT_TRUE(gm->isCamFollowingObject());
             EXPECT_TRUE(MenuMarker(C::Material, A::CameraFollow));
         }},
        {"flip two", 2, {A::Flip},
         [&](const auto& items) {
             // A placed crate starts with a positive x scale, so a negative one means that it was
             // mirrored an odd number of times.
             everyItem(items, [](ry::GameObject* i) { return i->localScale().x < 0; });
         }},
        {"clean after freeze and gravity", 1, {A::Freeze, A::ChangeGravity, A::Clean},
         [&](const auto& items) {
             EXPECT_FALSE(state(items[0], A::Freeze));
             // Goes through the whole action list, not just the two that were pressed, because
             // cleaning must leave no marker lit. The gravity panel opened by the second press has
             // to close as well.
             for (A a : GameConfig::actionMaterial) EXPECT_FALSE(MenuMarker(C::Material, a)) << EnumToString(a);
             EXPECT_FALSE(PanelShown(Gameplay()->panelChangeGravity));
         }},
        {"clean two after freeze", 2, {A::Freeze, A::Clean},
         [&](const auto& items) {
             everyItem(items, [&](ry::GameObject* i) { return !state(i, A::Freeze); });
             EXPECT_FALSE(MenuMarker(C::Material, A::Freeze));
         }},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ry::GameObject*> items;
        for (int i = 0; i < c.items; ++i) items.push_back(Place(C::Material, ObjectID::Wood, kSpotX[i]));
        for (ry::GameObject* item : items) ASSERT_NE(item, nullptr);
        // One item is selected by a double tap in the running game. Two need the pause, where taps
        // add up, and then a second press of the same button to resume, so the actions are pressed
        // with the game running in both branches.
        if (c.items == 1) {
            DoubleTap(*items[0]);
        } else {
            TapOn(ToolbarButton("bt_PauseResume"));
            for (ry::GameObject* item : items) TapWhilePaused(*item);
            TapOn(ToolbarButton("bt_PauseResume"));
        }
        // The selection has to survive the resume; without it the presses below would have no
        // items to act on.
        ASSERT_EQ(gm->multilObjectSelected().size(), items.size());
        ASSERT_TRUE(Gameplay()->actionMenu.MenuOf(C::Material)->activeInHierarchy());
        // A repeated action in the list is a real second tap on the same button, which is how the
        // rows test switching off.
        for (A a : c.presses) TapOn(MenuButton(C::Material, a));
        c.expect(items);
        ClearAll();
    }
}

// The test weapon counts the calls it gets, which separates the hold from the click: pressing
// starts the hold, lifting ends it, and the click then switches the Active state.
TEST_F(ActionMenuTest, ActiveFiresForAsLongAsItsButtonIsHeld) {
    Enter();
    ry::GameObject* knife = Place(C::Stabbing, ObjectID::Knife, kSpotX[1]);
    ASSERT_NE(knife, nullptr);
    DoubleTap(*knife);
    auto& weapon = *knife->GetComponent<TestWeapon>();
    ry::GameObject& active = MenuButton(C::Stabbing, A::Active);
    host->injector().FingerDown(0, CenterOf(active));
    host->RunSeconds(0.5);
    // Half a second spans many frames, so a count of one shows that the weapon is told once per
    // press and not once per frame.
    EXPECT_EQ(weapon.holds, 1);
    EXPECT_EQ(weapon.stops, 0);
    host->injector().FingerUp(0, CenterOf(active));
    host->RunFrames(3);
    EXPECT_EQ(weapon.stops, 1);
    // The release is also a click: the knife is switched on.
    EXPECT_TRUE(weapon.GetStateAction(A::Active));
    EXPECT_TRUE(MenuMarker(C::Stabbing, A::Active));
}

// The crate is on the map but never selected. It is the only item around, so a handler that fell
// back on the latest item would change it and fail the checks.
TEST_F(ActionMenuTest, ClicksWithNothingSelectedDoNothing) {
    Enter();
    ry::GameObject* crate = Place(C::Material, ObjectID::Wood, kSpotX[0]);
    ASSERT_NE(crate, nullptr);
    UIGameplay& ui = *Gameplay();
    // Calls the handler directly, since with no selection there is no open menu whose buttons
    // could be tapped.
    for (A a : GameConfig::actionMaterial) ui.OnClickAction(C::Material, a, nullptr);
    EXPECT_FALSE(crate->GetComponent<IBaseActionObject>()->GetStateAction(A::Freeze));
    EXPECT_FALSE(gm->isCamFollowingObject());
    EXPECT_FALSE(PanelShown(ui.panelChangeGravity));
}

TEST_F(ActionMenuTest, OpeningTheMenuReadsTheItemsStatesIntoMarkersAndPanels) {
    Enter();
    ry::GameObject* crate = Place(C::Material, ObjectID::Wood, kSpotX[0]);
    ASSERT_NE(crate, nullptr);
    auto& item = *crate->GetComponent<IBaseActionObject>();
    // The states are set on the crate itself, past the menu. The markers can then be right only if
    // opening the menu reads them from the item.
    item.Pin(true);
    item.ShowChangeGravity(true);
    DoubleTap(*crate);
    EXPECT_TRUE(MenuMarker(C::Material, A::Freeze));
    EXPECT_TRUE(MenuMarker(C::Material, A::ChangeGravity));
    EXPECT_FALSE(MenuMarker(C::Material, A::Resize));
    EXPECT_TRUE(PanelShown(Gameplay()->panelChangeGravity));
    EXPECT_FALSE(PanelShown(Gameplay()->panelResizeObject));

    // With the menu open a tap on empty space places nothing; a second tap
    // there makes a double tap, which closes the menus and empties the selection.
    const ry::Vec2 empty{kSpotX[1], 2.5f};
    // A point under a menu would swallow the taps, and the check that nothing is placed would
    // prove nothing.
    ASSERT_FALSE(OverUI(empty));
    // Chooses a crate for placing, so a tap here would add one if the open menu did not prevent
    // it.
    gm->ClickItem(C::Material, ObjectID::Wood);
    const size_t items = gm->allObjects().size();
    host->RunSeconds(0.5);  // long after the taps on the crate
    host->injector().TapWorld(empty);
    // Six frames is the same gap that DoubleTap uses, short enough for the next tap to pair with
    // this one.
    host->RunFrames(6);
    EXPECT_EQ(gm->allObjects().size(), items);
    host->injector().TapWorld(empty);
    host->RunFrames(3);
    EXPECT_TRUE(gm->multilObjectSelected().empty());
    EXPECT_FALSE(Gameplay()->IsShowingMenuAction());
    EXPECT_FALSE(PanelShown(Gameplay()->panelChangeGravity));
}

// Covers the slider in both directions: the panel takes its starting value from the selection, and
// moving the slider writes to the selected crates only.
TEST_F(ActionMenuTest, GravitySliderShowsPercentAndSetsEverySelectedItem) {
    Enter();
    std::vector<ry::GameObject*> crates;
    for (int i = 0; i < 2; ++i) crates.push_back(Place(C::Material, ObjectID::Wood, kSpotX[i]));
    auto gravity = [](ry::GameObject* g) { return g->GetComponent<IGeneralObject>()->GetCurrentGravity(); };
    // A value other than the usual 1 makes it visible that the slider reads the crate and does not
    // just start at a default.
    crates[0]->GetComponent<IBaseActionObject>()->ChangeGravity(0.3f);
    UIGameplay& ui = *Gameplay();

    // One crate: the slider starts at its gravity.
    DoubleTap(*crates[0]);
    TapOn(MenuButton(C::Material, A::ChangeGravity));
    EXPECT_FLOAT_EQ(ui.sliderGravity->value(), 0.3f);
    EXPECT_EQ(ui.txt_Gravity->text, "30%");
    ui.sliderGravity->SetValue(1.234f);
    // The label shows whole percent, 1.234 becoming 123%, while the crate gets the exact value.
    EXPECT_EQ(ui.txt_Gravity->text, "123%");
    EXPECT_FLOAT_EQ(gravity(crates[0]), 1.234f);
    EXPECT_FLOAT_EQ(gravity(crates[1]), 1.0f);  // not selected

    // Two crates: the slider goes to 1, and so does every selected crate.
    TapOn(ToolbarButton("bt_PauseResume"));
    // The first crate is still selected from the double tap; this tap adds the second to it.
    TapWhilePaused(*crates[1]);
    ASSERT_EQ(gm->multilObjectSelected().size(), 2u);
    // The first crate already has gravity switched on and the second does not. With such a mix the
    // press must end with the panel shown, not toggle it away.
    TapOn(MenuButton(C::Material, A::ChangeGravity));
    EXPECT_TRUE(PanelShown(ui.panelChangeGravity));
    EXPECT_FLOAT_EQ(ui.sliderGravity->value(), 1.0f);
    EXPECT_EQ(ui.txt_Gravity->text, "100%");
    // The first crate stood at 1.234, so this shows that opening the panel for several items
    // writes the common value to them.
    for (ry::GameObject* c : crates) EXPECT_FLOAT_EQ(gravity(c), 1.0f);
    ui.sliderGravity->SetValue(0.5f);
    for (ry::GameObject* c : crates) EXPECT_FLOAT_EQ(gravity(c), 0.5f);
}

TEST_F(ActionMenuTest, RangeSliderRunsFromThreeToEightAndShowsItsValue) {
    Enter();
    UIGameplay& ui = *Gameplay();
    EXPECT_FLOAT_EQ(ui.sliderRangeAttack->minValue(), 3);
    EXPECT_FLOAT_EQ(ui.sliderRangeAttack->maxValue(), 8);
    ui.sidePanels.ShowPanelChangeRangeAttack();  // nothing selected: the smallest range
    EXPECT_TRUE(PanelShown(ui.panelChangeRangeAttack));
    EXPECT_FLOAT_EQ(ui.sliderRangeAttack->value(), 3);
    EXPECT_EQ(ui.txt_radiusAttack->text, "3.0");
    ui.sliderRangeAttack->SetValue(4.5f);
    EXPECT_EQ(ui.txt_radiusAttack->text, "4.5");
    // 20 lies above the maximum, so the value is held at 8 and the label, which has one decimal,
    // reads 8.0.
    ui.sliderRangeAttack->SetValue(20);
    EXPECT_EQ(ui.txt_radiusAttack->text, "8.0");
}

// First a human without a team, where the panel opens with no button marked; then a crate, for
// which a team button must have no effect.
TEST_F(ActionMenuTest, TeamPanelMarksNothingWithoutATeamAndIgnoresClicksWithoutAHuman) {
    Enter();
    UIGameplay& ui = *Gameplay();
    ASSERT_EQ(ui.sidePanels.dictButtonSetTeams.size(), 3u);
    ry::GameObject* crate = Place(C::Material, ObjectID::Wood, kSpotX[0]);
    ry::GameObject* human = Place(C::Living, ObjectID::TomatoMan, kSpotX[2]);
    ASSERT_TRUE(crate && human);
    DoubleTap(*human);
    ASSERT_TRUE(ui.actionMenu.MenuOf(C::Living)->activeInHierarchy());
    TapOn(MenuButton(C::Living, A::SetTeam));
    EXPECT_TRUE(PanelShown(ui.panelSetTeam));
    for (auto& [team, button] : ui.sidePanels.dictButtonSetTeams) EXPECT_FALSE(action_button::Marker(button.Get()));
    TapOn(MenuButton(C::Living, A::SetTeam));
    EXPECT_FALSE(PanelShown(ui.panelSetTeam));

    // Selecting the crate drops the human from the selection, so the Green tap below must not
    // reach the human selected earlier.
    DoubleTap(*crate);
    // Opened directly, as the test needs the panel on screen while the selection holds no human.
    ui.sidePanels.ShowPanelSetTeam();
    TapOn(*ui.sidePanels.dictButtonSetTeams.at(TeamLivingType::Green));
    EXPECT_EQ(human->GetComponent<HumanController>()->GetTeamType(), TeamLivingType::None);
    for (auto& [team, button] : ui.sidePanels.dictButtonSetTeams) EXPECT_FALSE(action_button::Marker(button.Get()));
}

TEST_F(ActionMenuTest, ATeamButtonPutsTheHumanOnTheTeamsLayerUnderItsFlagAndASecondTapTakesItOff) {
    Enter();
    UIGameplay& ui = *Gameplay();
    ry::GameObject* human = Place(C::Living, ObjectID::TomatoMan, kSpotX[2]);
    ASSERT_NE(human, nullptr);
    auto* h = human->GetComponent<HumanController>();
    // Read before any team is set, since the human must return to exactly this layer when the team
    // is taken off.
    const int ownLayer = human->layer();
    DoubleTap(*human);
    TapOn(MenuButton(C::Living, A::SetTeam));
    ASSERT_TRUE(PanelShown(ui.panelSetTeam));

    TapOn(*ui.sidePanels.dictButtonSetTeams.at(TeamLivingType::Yellow));
    EXPECT_EQ(h->GetTeamType(), TeamLivingType::Yellow);
    EXPECT_EQ(human->layer(), ry::Layers::NameToLayer("TeamYellow"));
    // The foot stands for the separate body parts: the layer has to reach them as well as the root
    // object.
    EXPECT_EQ(h->GetPart({BodyType::Foot, true})->layer(), ry::Layers::NameToLayer("TeamYellow"));
    ry::GameObject* flag = human->FindRecursive("teamFlag");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_TRUE(action_button::Marker(ui.sidePanels.dictButtonSetTeams.at(TeamLivingType::Yellow).Get()));

    TapOn(*ui.sidePanels.dictButtonSetTeams.at(TeamLivingType::Yellow));
    EXPECT_EQ(h->GetTeamType(), TeamLivingType::None);
    EXPECT_EQ(human->layer(), ownLayer);
    // Reads the flag through the pointer found earlier, so taking the team off must hide the flag
    // object and not destroy it.
    EXPECT_FALSE(flag->activeSelf());
    for (auto& [team, button] : ui.sidePanels.dictButtonSetTeams) EXPECT_FALSE(action_button::Marker(button.Get()));
}

TEST_F(ActionMenuTest, FlipTurnsAHumanOnceHoweverManyOfItsPartsAreSelected) {
    Enter();
    ry::GameObject* knife = Place(C::Stabbing, ObjectID::Knife, kSpotX[0]);
    ry::GameObject* human = Place(C::Living, ObjectID::TomatoMan, kSpotX[2]);
    ASSERT_TRUE(knife && human);
    auto* h = human->GetComponent<HumanController>();
    TapOn(ToolbarButton("bt_PauseResume"));
    TapWhilePaused(*knife);
    TapWhilePaused(*human);
    // Adds a second part of the same human, so the selection holds three entries, the knife and
    // two body parts, but only one human.
    host->injector().TapWorld(h->GetPart({BodyType::Head, true})->position());
    host->RunSeconds(0.5);
    ASSERT_EQ(gm->multilObjectSelected().size(), 3u);
    EXPECT_EQ(gm->GetTotalHumanSelected(), 1);
    const float humanFacing = human->localScale().x;
    const float knifeFacing = knife->localScale().x;
    Gameplay()->OnClickAction(C::Living, A::Flip, nullptr);  // the Flip button sits below the fold
    // One flip per selected part would turn the human twice, x to -x and back to x, and it would
    // seem untouched. The sign must change exactly once.
    EXPECT_FLOAT_EQ(human->localScale().x, -humanFacing);
    EXPECT_FLOAT_EQ(knife->localScale().x, -knifeFacing);
}

// The handler is called directly with no button, so the markers have to follow from the human's
// state and not from the button that was pressed.
TEST_F(ActionMenuTest, WalkAndSitOnOneHumanShowTheHumansStates) {
    Enter();
    ry::GameObject* human = Place(C::Living, ObjectID::TomatoMan, kSpotX[1]);
    ASSERT_NE(human, nullptr);
    DoubleTap(*human);
    UIGameplay& ui = *Gameplay();
    auto& part = *human->GetComponent<IBaseActionObject>();
    ui.OnClickAction(C::Living, A::Walk, nullptr);
    EXPECT_TRUE(part.GetStateAction(A::Walk));
    EXPECT_TRUE(MenuMarker(C::Living, A::Walk));
    // Compared with the human's own state and not with a fixed value: the test asks only that
    // marker and state agree after Walk.
    EXPECT_EQ(MenuMarker(C::Living, A::Sit), part.GetStateAction(A::Sit));
    ui.OnClickAction(C::Living, A::Walk, nullptr);
    EXPECT_FALSE(MenuMarker(C::Living, A::Walk));
    ui.OnClickAction(C::Living, A::Sit, nullptr);
    EXPECT_TRUE(MenuMarker(C::Living, A::Sit));
    // Sit is still on at this point, so clearing the animations has a lit marker to put out.
    ui.OnClickAction(C::Living, A::CleanAnim, nullptr);
    EXPECT_FALSE(MenuMarker(C::Living, A::Walk));
    EXPECT_FALSE(MenuMarker(C::Living, A::Sit));
}

TEST_F(ActionMenuTest, RightClickOnAnItemOpensItsMenuAsADoubleTapWould) {
    Enter();
    ry::GameObject* crate = Place(C::Material, ObjectID::Wood, kSpotX[1]);
    ASSERT_NE(crate, nullptr);
    // Wood is still the chosen item after Place, so a right click treated like a left one could
    // put down a second crate.
    host->injector().RightClick(host->injector().WorldToScreen(crate->position()));
    host->RunFrames(3);
    EXPECT_EQ(gm->objectSelected(), crate);
    ASSERT_EQ(gm->multilObjectSelected().size(), 1u);
    EXPECT_TRUE(Gameplay()->actionMenu.MenuOf(C::Material)->activeInHierarchy());
    EXPECT_EQ(gm->allObjects().size(), 1u);  // a right click places nothing

    // On empty space, or on the menu itself, it does nothing.
    host->injector().RightClick(host->injector().WorldToScreen({kSpotX[1], 2.5f}));
    // Aimed at the Flip button on purpose: if a right click pressed buttons, the crate's x scale
    // would turn negative and the last check would fail.
    host->injector().RightClick(CenterOf(MenuButton(C::Material, A::Flip)));
    host->RunFrames(3);
    EXPECT_EQ(gm->multilObjectSelected().size(), 1u);
    EXPECT_GT(crate->localScale().x, 0);
}

TEST_F(ActionMenuTest, EveryClickIsLoggedForOneItemWithItsKindOrForSeveral) {
    Enter();
    std::vector<nlohmann::json> analytics;
    // The listener keeps only analytics entries, because other kinds of event pass through the
    // same log.
    const ry::EventToken token = GameEventLog::OnEvent().Add([&](const nlohmann::json& e) {
        if (e.value("type", "") == "analytics") analytics.push_back(e);
    });
    // A field that is absent reads as an empty string, so passing "" for the object matches an
    // entry that names no single item.
    auto logged = [&](const std::string& event, const std::string& action, const std::string& object) {
        for (const auto& e : analytics)
            if (e.value("event", "") == event && e["params"].value("ActionType", "") == action &&
                e["params"].value("ObjectID", "") == object)
                return true;
        return false;
    };
    std::vector<ry::GameObject*> crates;
    for (int i = 0; i < 2; ++i) crates.push_back(Place(C::Material, ObjectID::Wood, kSpotX[i]));
    DoubleTap(*crates[0]);
    TapOn(MenuButton(C::Material, A::Freeze));
    EXPECT_TRUE(logged("ClickActionSingleObject", "Freeze", "Wood"));
    TapOn(ToolbarButton("bt_PauseResume"));
    // From here two crates are selected, which changes the event name and leaves out the object's
    // kind.
    TapWhilePaused(*crates[1]);
    TapOn(MenuButton(C::Material, A::Flip));
    EXPECT_TRUE(logged("ClickActionMultilObject", "Flip", ""));
    // The listener holds a reference to the local vector, so it must be removed before the test
    // returns; a later event would otherwise write to a vector that is gone.
    GameEventLog::OnEvent().Remove(token);
}

// Tools have no menu of their own, so what can go wrong is another category's menu opening in its
// place; the loop checks that all of them stay hidden.
TEST_F(ActionMenuTest, AToolIsSelectedButOpensNoMenu) {
    Enter();
    ry::GameObject* rope = Place(C::Tool, ObjectID::Rope, kSpotX[1]);
    ASSERT_NE(rope, nullptr);
    DoubleTap(*rope);
    EXPECT_EQ(gm->objectSelected(), rope);
    EXPECT_FALSE(Gameplay()->IsShowingMenuAction());
    for (const auto& [category, menu] : Gameplay()->actionMenu.dictMenuActionBars)
        EXPECT_FALSE(menu->activeSelf()) << EnumToString(category);
}

TEST_F(ActionMenuTest, TheSmallBarsGoWithAHeldItemThatIsUndone) {
    Enter();
    ry::GameObject* pistol = Place(C::FireArm, ObjectID::Pistol, kSpotX[1]);
    ASSERT_NE(pistol, nullptr);
    // The screen point is worked out once, while the pistol exists, because the finger is lifted
    // after the undo has removed it.
    const ry::Vec2 at = host->injector().WorldToScreen(pistol->position());
    host->injector().FingerDown(0, at);
    host->RunFrames(3);
    ASSERT_TRUE(Gameplay()->miniActionBar.IsShowing());
    // Ctrl+Z is pressed with the finger still down, so the item disappears in the middle of a hold
    // and no release comes first to hide the bars.
    host->injector().Key(ry::Key::Z, true, {.ctrl = true});
    host->injector().Key(ry::Key::Z, false, {.ctrl = true});
    host->RunFrames(3);
    // Undo may shorten the list or leave a reference to a destroyed object behind; either way the
    // pistol is gone.
    EXPECT_TRUE(gm->allObjects().empty() || !gm->allObjects().back());
    EXPECT_FALSE(Gameplay()->miniActionBar.IsShowing());
    EXPECT_EQ(Gameplay()->miniActionBar.objectHolding(), nullptr);
    // Lifting the finger now ends a hold whose item no longer exists, and that must pass without
    // trouble.
    host->injector().FingerUp(0, at);
    host->RunFrames(3);
}

}  // namespace
}  // namespace game::testing
