// The gameplay screen's item menu: one menu per category built from the item
// rows, choosing items, "new" badges, the flip switch, sliding the menu, and
// presses on item buttons that scroll the menu or drag an item out.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/core/utilities.hpp"
#include "game/data/game_data_mgr.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/services/game_event_log.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

// Works the item menu with injected taps and drags and compares the screen with the item rows held
// by the data manager. Expected lists are computed from those rows at run time, so the tests
// rarely name a particular item. Tests that alter rows, badges or preferences do it after reaching
// home and before LoadGameplay, so that the screen comes up with the altered data. Menus slide and
// buttons flip over time, so the clock is run on before positions and scales are checked. Leaving
// for home and returning reuses the same screen object, which is why several tests check what a
// new visit resets.
class ItemMenu : public UITest {
protected:
    void TearDown() override {
        // The listener captures this fixture while the event source is reached statically, so it
        // has to go before the fixture does. A token of 0 means RecordAnalytics was not called.
        if (eventToken) GameEventLog::OnEvent().Remove(eventToken);
        UITest::TearDown();
    }
    void RecordAnalytics() {
        // Call this after entering the screen when exact counts matter; events sent before it are
        // not recorded.
        eventToken = GameEventLog::OnEvent().Add([this](const nlohmann::json& e) {
            if (e.value("type", "") == "analytics") analytics.push_back(e);
        });
    }
    // Without a param every recorded event of that name counts; with one, only those whose params
    // hold exactly the given value.
    int CountEvent(const std::string& name, const std::string& param = {}, const std::string& value = {}) const {
        int n = 0;
        for (const auto& e : analytics)
            if (e.value("event", "") == name && (param.empty() || e["params"].value(param, "") == value)) ++n;
        return n;
    }
    // The items of a category that have a button (their rows name an icon), in
    // row order, hidden ones included.
    std::vector<ObjectID> ItemsWithIcon(CategoryItemType category) const {
        // Only an empty icon path leaves an item out. A path that names no existing art still
        // counts, because such an item gets a button too.
        std::vector<ObjectID> out;
        for (ObjectID id : hub->gameDataMgr->GetWeaponsGroup(category))
            if (!hub->gameDataMgr->GetDataWeapon(id).value().spriteUIPath.empty()) out.push_back(id);
        return out;
    }
    // A category other than the one open on entry (Living) with at least `count`
    // visible buttons, for the tests that click.
    CategoryItemType CategoryWithButtons(size_t count) const {
        // Takes the first match in enum order. Right-side categories are passed over because
        // opening one leaves categorySelected unchanged, which the callers rely on.
        for (const auto& e : EnumEntries<CategoryItemType>()) {
            size_t visible = 0;
            for (ObjectID id : ItemsWithIcon(e.value)) visible += !hub->gameDataMgr->GetDataWeapon(id).value().isHideItem;
            if (visible >= count && !UIGameplay::IsRightSide(e.value) && e.value != CategoryItemType::Living)
                return e.value;
        }
        // ADD_FAILURE marks the test as failed but does not return, so a valid category is still
        // handed back for the caller to go on with.
        ADD_FAILURE() << "no left-side category has " << count << " item icons";
        return CategoryItemType::Material;
    }
    // Keeps row order, so index 0 is the first button a player sees in the category.
    std::vector<ObjectID> VisibleItems(CategoryItemType category) const {
        std::vector<ObjectID> out;
        for (ObjectID id : ItemsWithIcon(category))
            if (!hub->gameDataMgr->GetDataWeapon(id).value().isHideItem) out.push_back(id);
        return out;
    }
    ry::GameObject& Tab(CategoryItemType category) { return *Gameplay()->TabOf(category); }
    // ButtonOf gives null for an item without an icon path, and this dereferences it, so pass only
    // ids taken from ItemsWithIcon or VisibleItems.
    ry::GameObject& ItemButton(ObjectID id) { return *Gameplay()->ButtonOf(id); }
    void OpenTab(CategoryItemType category) {
        TapOn(Tab(category));
        // Longer than the 0.3 s slide, so a tap that follows is aimed at a button that has come to
        // rest.
        host->RunSeconds(0.4);  // the menu slides in
    }

    ry::EventToken eventToken = 0;
    std::vector<nlohmann::json> analytics;
};

TEST_F(ItemMenu, EachCategoryListsItsRowsWithAnIconInRowOrderHiddenOnesHidden) {
    EnterGameplay();
    UIGameplay& ui = *Gameplay();
    for (const auto& e : EnumEntries<CategoryItemType>()) {
        SCOPED_TRACE(std::string(e.name));
        // Asserted first because at() on the next line throws for a missing key.
        ASSERT_TRUE(ui.dictMenuGroupItems.contains(e.value));
        ry::GameObject& grid = ui.dictMenuGroupItems.at(e.value).groupItem->gameObject();
        const std::vector<ObjectID> expected = ItemsWithIcon(e.value);
        // An assertion rather than an expectation, since the loop below indexes the children by
        // the expected count.
        ASSERT_EQ(grid.childCount(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            ry::GameObject* button = grid.child(static_cast<int>(i));
            EXPECT_EQ(ui.ButtonOf(expected[i]), button);
            // A hidden item keeps its button and its place in the grid; the button is merely
            // inactive.
            EXPECT_EQ(button->activeSelf(), !hub->gameDataMgr->GetDataWeapon(expected[i]).value().isHideItem);
        }
        EXPECT_EQ(ui.MenuOf(e.value)->FindRecursive("txt_group")->GetComponent<ry::Text>()->text, e.name);
        // The menu's scroll content fits its rows of three.
        const float height = grid.parent()->GetComponent<ry::RectTransform>()->size().y;
        // childCount takes in the inactive buttons, so hidden items add to the expected height as
        // well.
        EXPECT_FLOAT_EQ(height, UIGameplay::MenuHeightFor(grid.childCount()));
    }
}

TEST_F(ItemMenu, OnlyARowWithoutIconPathHasNoButtonAndMissingArtIsReported) {
    StartAndEnterHome();
    const CategoryItemType category = CategoryWithButtons(2);
    const std::vector<ObjectID> items = VisibleItems(category);
    auto& rows = hub->gameDataMgr->dictDataWeapons;
    // The rows are edited while still at home, so the menu is built from them: the first item
    // loses its path, the second gets one that leads nowhere.
    rows.at(items[0]).spriteUIPath.clear();
    rows.at(items[1]).spriteUIPath = "Icons/NoSuchIcon";
    // Marked as seen so that no tutorial popup covers the menu when the button is tapped below.
    PrefsMgr::ShowTutDone(TutorialType::DropItem);
    hub->sceneMgr->LoadGameplay();
    host->RunFrames(2);
    UIGameplay& ui = *Gameplay();

    EXPECT_EQ(ui.ButtonOf(items[0]), nullptr);
    ry::GameObject* button = ui.ButtonOf(items[1]);
    ASSERT_NE(button, nullptr);  // still choosable
    // The sprite keeps the path as written in the row, even though no art was found for it.
    EXPECT_EQ(button->FindRecursive("icon")->GetComponent<ry::Image>()->sprite, "Icons/NoSuchIcon");
    EXPECT_TRUE(Logged(std::string(EnumName(items[1])) + ": spriteUIPath \"Icons/NoSuchIcon\" names no icon art"));
    OpenTab(category);
    TapOn(*button);
    EXPECT_EQ(hub->gameplayMgr->itemSelected(), items[1]);
}

TEST(ItemMenuHeight, RowsOfThreePlusRoomForTheTitle) {
    // The height is 150 plus 83 for every started row of three. Three buttons fill one row, giving
    // 233; a fourth starts the next, 316; seven need three rows, 150 + 249 = 399.
    const std::pair<int, float> cases[] = {{0, 150}, {1, 233}, {3, 233}, {4, 316}, {7, 399}};
    for (auto [buttons, height] : cases) EXPECT_FLOAT_EQ(UIGameplay::MenuHeightFor(buttons), height) << buttons;
}

TEST_F(ItemMenu, OnEntryTheLivingAndToolMenusAreOpen) {
    EnterGameplay();
    UIGameplay& ui = *Gameplay();
    EXPECT_EQ(ui.categorySelected, CategoryItemType::Living);
    for (const auto& e : EnumEntries<CategoryItemType>()) {
        // Two menus are open at once, one for each side of the screen, while categorySelected
        // names only the left one.
        const bool open = e.value == CategoryItemType::Living || e.value == CategoryItemType::Tool;
        EXPECT_EQ(ui.MenuOf(e.value)->activeSelf(), open) << e.name;
        EXPECT_EQ(Shown(ui.TabOf(e.value), "active"), open) << e.name;
    }
    EXPECT_FALSE(ui.animatorToastText->activeSelf());
}

TEST_F(ItemMenu, ChoosingAnItemTellsTheSandboxLogsAndNamesIt) {
    EnterGameplay();
    // Recording starts after entry, so the counts of 1 below cover only what the test itself taps.
    RecordAnalytics();
    const CategoryItemType category = CategoryWithButtons(2);
    const std::vector<ObjectID> items = VisibleItems(category);
    OpenTab(category);
    EXPECT_EQ(CountEvent("ClickCategory", "Category", std::string(EnumName(category))), 1);

    UIGameplay& ui = *Gameplay();
    GameplayMgr& sandbox = *hub->gameplayMgr;
    TapOn(ItemButton(items[0]));
    EXPECT_EQ(sandbox.itemSelected(), items[0]);
    EXPECT_EQ(sandbox.categorySelected(), category);
    EXPECT_EQ(CountEvent("ClickItem", "ItemId", std::string(EnumName(items[0]))), 1);
    EXPECT_TRUE(Shown(&ItemButton(items[0]), "active"));
    EXPECT_TRUE(ui.animatorToastText->activeSelf());
    EXPECT_EQ(ui.txt_contentToast->text, hub->gameDataMgr->GetDataWeapon(items[0]).value().name);

    // Another item moves the marker.
    TapOn(ItemButton(items[1]));
    EXPECT_EQ(sandbox.itemSelected(), items[1]);
    EXPECT_FALSE(Shown(&ItemButton(items[0]), "active"));
    EXPECT_TRUE(Shown(&ItemButton(items[1]), "active"));

    // The same one again clears the choice; a third tap chooses it again, no toast.
    TapOn(ItemButton(items[1]));
    EXPECT_EQ(sandbox.itemSelected(), ObjectID::None);
    EXPECT_FALSE(Shown(&ItemButton(items[1]), "active"));
    // The toast may still be up from the earlier choices, so its being active would prove nothing.
    // With the text emptied, a new toast would show by filling it again.
    ui.txt_contentToast->text.clear();
    TapOn(ItemButton(items[1]));
    EXPECT_EQ(sandbox.itemSelected(), items[1]);
    EXPECT_TRUE(Shown(&ItemButton(items[1]), "active"));
    EXPECT_EQ(ui.txt_contentToast->text, "");

    // The toast goes by itself.
    host->RunSeconds(UIGameplay::kToastSeconds + 0.1);
    // The clock has just run 0.1 s past kToastSeconds, counted from after the last tap, so even a
    // toast restarted by that tap would be over.
    EXPECT_FALSE(ui.animatorToastText->activeSelf());

    // Back home and in again: the choice marker is cleared.
    hub->sceneMgr->LoadSceneHome();
    hub->sceneMgr->LoadGameplay();
    host->RunFrames(2);
    // The button and its marker outlive the visit, so the remembered choice and the marker both
    // have to be cleared on the way back in.
    EXPECT_EQ(Gameplay()->lastWeaponSelected, ObjectID::None);
    EXPECT_FALSE(Shown(&ItemButton(items[1]), "active"));
}

TEST_F(ItemMenu, NewBadgesFollowRemoteListAndPreferencesAndClearOnChoice) {
    StartAndEnterHome();
    const CategoryItemType category = CategoryWithButtons(3);
    const std::vector<ObjectID> items = VisibleItems(category);
    // Three items announced as new; the player has already opened the third.
    const std::string remote = std::string(EnumName(items[0])) + "," + std::string(EnumName(items[1])) + "," +
                               std::string(EnumName(items[2]));
    // The remote list is enum names joined by commas, and it must be loaded before the screen is
    // entered for the badges to show.
    hub->gameDataMgr->LoadDataItemNew(remote);
    PrefsMgr::ClickNewItem(items[2]);
    PrefsMgr::ShowTutDone(TutorialType::DropItem);
    hub->sceneMgr->LoadGameplay();
    host->RunFrames(2);
    UIGameplay& ui = *Gameplay();

    EXPECT_TRUE(Shown(&ItemButton(items[0]), "tagnew"));
    EXPECT_TRUE(Shown(&ItemButton(items[1]), "tagnew"));
    EXPECT_FALSE(Shown(&ItemButton(items[2]), "tagnew"));
    // The tab wears a badge as long as at least one of its items does; here two of the three are
    // left.
    EXPECT_TRUE(Shown(&Tab(category), "tagnew"));
    for (const auto& e : EnumEntries<CategoryItemType>())
        if (e.value != category) {
            EXPECT_FALSE(Shown(ui.TabOf(e.value), "tagnew")) << e.name;
        }

    OpenTab(category);
    TapOn(ItemButton(items[0]));
    EXPECT_FALSE(Shown(&ItemButton(items[0]), "tagnew"));
    // Choosing the item also clears it in the preferences, not just on the button.
    EXPECT_FALSE(PrefsMgr::IsNewItem(items[0]));
    EXPECT_TRUE(Shown(&Tab(category), "tagnew"));  // items[1] still new
    TapOn(ItemButton(items[1]));
    EXPECT_FALSE(Shown(&ItemButton(items[1]), "tagnew"));
    // The last new item has been chosen, so the tab's badge goes with it.
    EXPECT_FALSE(Shown(&Tab(category), "tagnew"));
}

TEST_F(ItemMenu, FlipSwitchTogglesTheOpenCategoryOnly) {
    EnterGameplay();
    RecordAnalytics();
    UIGameplay& ui = *Gameplay();
    const CategoryItemType category = CategoryWithButtons(1);
    OpenTab(category);
    TapOn(ui.bt_flip->gameObject());
    // Gives the buttons time to finish turning before their scale is compared exactly.
    host->RunSeconds(0.3);
    EXPECT_EQ(CountEvent("FlipItemInMenu"), 1);
    for (const auto& e : EnumEntries<CategoryItemType>())
        EXPECT_EQ(ui.categoryFlipStatus.at(e.value), e.value == category) << e.name;
    ry::GameObject& grid = ui.dictMenuGroupItems.at(category).groupItem->gameObject();
    // A flip mirrors the buttons by a negative x scale. The loop covers the whole grid, hidden
    // buttons included.
    for (int i = 0; i < grid.childCount(); ++i) EXPECT_FLOAT_EQ(grid.child(i)->localScale().x, -1);

    // Another tab keeps the flip; flipping there leaves the first alone.
    OpenTab(CategoryItemType::Living);
    EXPECT_EQ(ui.categorySelected, CategoryItemType::Living);
    TapOn(ui.bt_flip->gameObject());
    EXPECT_TRUE(ui.categoryFlipStatus.at(category));
    EXPECT_TRUE(ui.categoryFlipStatus.at(CategoryItemType::Living));
    OpenTab(category);
    EXPECT_EQ(ui.categorySelected, category);
    TapOn(ui.bt_flip->gameObject());
    host->RunSeconds(0.3);
    EXPECT_FALSE(ui.categoryFlipStatus.at(category));
    for (int i = 0; i < grid.childCount(); ++i) EXPECT_FLOAT_EQ(grid.child(i)->localScale().x, 1);
    // Three taps in all: the first category on, Living on, the first category off. Only Living
    // ends up flipped.
    EXPECT_TRUE(ui.categoryFlipStatus.at(CategoryItemType::Living));
}

TEST_F(ItemMenu, LeftTabsCloseTheRightMenuAndTheRightTabsKeepTheLeftOne) {
    EnterGameplay();
    UIGameplay& ui = *Gameplay();
    OpenTab(CategoryItemType::Material);
    EXPECT_TRUE(ui.MenuOf(CategoryItemType::Material)->activeSelf());
    EXPECT_FALSE(ui.MenuOf(CategoryItemType::Living)->activeSelf());
    EXPECT_FALSE(ui.MenuOf(CategoryItemType::Tool)->activeSelf());
    EXPECT_FALSE(Shown(ui.TabOf(CategoryItemType::Tool), "active"));

    // Slide the left menu out, then open powers: the left menu stays and slides back in.
    TapOn(ui.bt_ShowHideMenuItem->gameObject());
    host->RunSeconds(0.4);
    EXPECT_FALSE(ui.isShowingItemMenu);
    // The holder's two resting heights are 550 when slid out and -2 when in place.
    EXPECT_FLOAT_EQ(ui.rectContainMenuItem->anchoredPosition().y, 550);
    OpenTab(CategoryItemType::Power);
    EXPECT_TRUE(ui.MenuOf(CategoryItemType::Power)->activeSelf());
    EXPECT_TRUE(ui.MenuOf(CategoryItemType::Material)->activeSelf());
    // Right-side tabs do not move categorySelected, so it still names the left menu that stayed
    // open.
    EXPECT_EQ(ui.categorySelected, CategoryItemType::Material);
    EXPECT_TRUE(ui.isShowingItemMenu);
    EXPECT_FLOAT_EQ(ui.rectContainMenuItem->anchoredPosition().y, -2);
}

TEST_F(ItemMenu, TheItemMenuSlidesLinearlyInAThirdOfASecondAndItsButtonIconTurns) {
    EnterGameplay();
    UIGameplay& ui = *Gameplay();
    host->RunSeconds(0.4);  // the entry slide is over
    ry::GameObject* icon = ui.bt_ShowHideMenuItem->gameObject().FindRecursive("icon");
    ASSERT_NE(icon, nullptr);
    // Read afresh on every call, because the position changes with each frame that is run.
    auto y = [&] { return ui.rectContainMenuItem->anchoredPosition().y; };
    // The turn takes the shortest way, so 0 may come back as 360.
    auto iconAngle = [&] { return std::abs(std::remainder(icon->localRotation(), 360.0f)); };

    // The slide covers 552 units in 0.3 s, or 1840 a second. After 0.15 s that gives -2 + 276 =
    // 274, and the bounds of 200 and 350 leave room for frame rounding.
    ui.ShowMenuItem(false);
    host->RunSeconds(0.15);  // half way: a linear slide from -2 to 550 is near 274
    EXPECT_GT(y(), 200);
    EXPECT_LT(y(), 350);
    host->RunSeconds(0.08);
    // At 0.23 s in all a linear slide is near 421, so a slide that finished early would fail here.
    EXPECT_LT(y(), 540);  // not there before 0.3 s
    host->RunSeconds(0.12);
    EXPECT_FLOAT_EQ(y(), 550);
    // remainder() folds the angle into -180 to 180 and abs() drops the sign, so 180 and -180 read
    // the same, as do 0 and 360.
    EXPECT_NEAR(iconAngle(), 180, 0.01f);

    ui.ShowMenuItem(true);
    host->RunSeconds(0.35);
    EXPECT_FLOAT_EQ(y(), -2);
    EXPECT_NEAR(iconAngle(), 0, 0.01f);
}

TEST_F(ItemMenu, EveryVisitStartsFromTheSameToolbarButKeepsTheFlips) {
    EnterGameplay();
    UIGameplay& ui = *Gameplay();
    ry::GameObject& flip = ui.bt_flip->gameObject();
    EXPECT_EQ(flip.GetSiblingIndex(), flip.parent()->childCount() - 1);  // above the item menus

    // Leave behind everything a visit may change.
    auto setChild = [](ry::GameObject& owner, const char* child, bool on) {
        ry::GameObject* c = owner.FindRecursive(child);
        // ASSERT_NE returns from the lambda only: a missing child is reported, its SetActive is
        // skipped and the test carries on.
        ASSERT_NE(c, nullptr) << child;
        c->SetActive(on);
    };
    setChild(ui.bt_ShowHideAll->gameObject(), "icon_show", true);
    setChild(ui.bt_ShowHideAll->gameObject(), "icon_hide", false);
    setChild(ui.bt_PauseResume->gameObject(), "icon_pause", false);
    setChild(ui.bt_PauseResume->gameObject(), "icon_resume", true);
    ASSERT_TRUE(ui.bt_slowMotion);
    ry::Image* slowIcon = ui.bt_slowMotion->gameObject().FindRecursive("icon")->GetComponent<ry::Image>();
    slowIcon->color = ry::Color(1, 0.5f, 0);
    for (auto& o : {ui.goBottomLeft, ui.goBottomRight, ui.goTopRight}) o->SetActive(false);
    for (auto& o : {ui.panelResizeObject, ui.panelChangeGravity, ui.panelChangeRangeAttack, ui.panelSetTeam})
        o->SetActive(true);
    ui.rectContainMenuAction->gameObject().SetActive(true);
    // These fields are set directly rather than through the buttons, so the reset is tested even
    // for mixtures of state that taps might not produce.
    ui.isShowingAllMenu = false;
    ui.cacheStatusMenuItem = true;
    const CategoryItemType category = CategoryWithButtons(1);
    OpenTab(category);
    TapOn(flip);
    // The time scale is global and does not belong to the screen, so it needs a reset of its own
    // on entry.
    UltilsFuntion::ChangeTimeScale(0.5f);

    hub->sceneMgr->LoadSceneHome();
    hub->sceneMgr->LoadGameplay();
    host->RunFrames(2);
    // Being the same object, it cannot owe its starting state to construction; everything checked
    // below was put back by leaving or entering.
    ASSERT_EQ(Gameplay(), &ui);  // the pooled screen again

    EXPECT_FALSE(Shown(&ui.bt_ShowHideAll->gameObject(), "icon_show"));
    EXPECT_TRUE(Shown(&ui.bt_ShowHideAll->gameObject(), "icon_hide"));
    EXPECT_TRUE(Shown(&ui.bt_PauseResume->gameObject(), "icon_pause"));
    EXPECT_FALSE(Shown(&ui.bt_PauseResume->gameObject(), "icon_resume"));
    EXPECT_EQ(slowIcon->color, ry::Color::White());
    for (auto& o : {ui.goBottomLeft, ui.goBottomRight, ui.goTopRight}) EXPECT_TRUE(o->activeSelf()) << o->name();
    for (auto& o : {ui.panelResizeObject, ui.panelChangeGravity, ui.panelChangeRangeAttack, ui.panelSetTeam})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_FALSE(ui.rectContainMenuAction->gameObject().activeSelf());
    EXPECT_TRUE(ui.isShowingAllMenu);
    EXPECT_FALSE(ui.cacheStatusMenuItem);
    EXPECT_FLOAT_EQ(ry::Time::TimeScale(), 1);
    EXPECT_EQ(ui.categorySelected, CategoryItemType::Living);
    EXPECT_TRUE(ui.categoryFlipStatus.at(category));  // flips last as long as the app runs
}

TEST_F(ItemMenu, PressSlidingUpScrollsAndSlidingRightDragsTheItemOut) {
    EnterGameplay();
    UIGameplay& ui = *Gameplay();
    // Four buttons make at least two rows, so the content is 316 units or more and overflows the
    // 180 set below.
    const CategoryItemType category = CategoryWithButtons(4);
    OpenTab(category);
    // A short menu so that its rows scroll.
    ui.rectContainMenuItem->SetSizeDelta({ui.rectContainMenuItem->sizeDelta().x, 180});
    host->RunFrames(1);
    ry::GameObject* menu = ui.MenuOf(category);
    auto* scroll = menu->GetComponent<ry::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    ry::RectTransform& content = *scroll->content;
    const ObjectID id = VisibleItems(category)[0];
    ry::GameObject& button = ItemButton(id);

    const float startY = content.anchoredPosition().y;
    const ry::Vec2 at = CenterOf(button);
    host->injector().Drag(at, at + ry::Vec2{0, -80}, 6);  // finger moves up the screen
    host->RunFrames(10);
    // Ends any glide left from the drag; otherwise the content could keep moving after it is put
    // back further down.
    scroll->StopMovement();
    // The bound is loose on purpose: the finger moves in screen pixels and the content in
    // reference units, so the two distances are not equal.
    EXPECT_GT(content.anchoredPosition().y, startY + 20);
    EXPECT_EQ(ui.lastWeaponSelected, ObjectID::None);  // a scroll is no click

    // Returns the content to its start, so the second drag begins on the same button and any
    // scrolling can be measured against startY.
    content.SetAnchoredPosition({content.anchoredPosition().x, startY});
    host->RunFrames(1);
    int leaves = 0;
    scroll->onDragLeave.Add([&](ry::PointerEventData&) { ++leaves; });
    const ry::Vec2 from = CenterOf(button);
    // The final false keeps the finger down, so the drag-out can be examined while it is still
    // going on; FingerUp below ends it.
    host->injector().Drag(from, from + ry::Vec2{200, 0}, 6, 0, false);
    host->RunFrames(8);
    // Leaving is reported once for the whole press, not again for every further move outside.
    EXPECT_EQ(leaves, 1);
    EXPECT_NEAR(content.anchoredPosition().y, startY, 0.5f);  // no scroll
    // The sandbox now treats the press as an item coming from the menu and knows which one it is.
    EXPECT_EQ(hub->gameplayMgr->resultPointerDown(), HandPointerDownResult::ItemUI);
    EXPECT_EQ(hub->gameplayMgr->objectID(), id);
    host->injector().FingerUp(0, from + ry::Vec2{200, 0});
    host->RunFrames(3);
    // Dragging an item out is not a click either, so the button does not become the chosen one on
    // release.
    EXPECT_EQ(ui.lastWeaponSelected, ObjectID::None);
}

TEST_F(ItemMenu, HomeButtonGoesHomeEscapeOpensTheSettingsAndTheBackKeyDoesNothing) {
    EnterGameplay();
    ry::GameObject* home = Gameplay()->btHome ? &Gameplay()->btHome->gameObject() : nullptr;
    ASSERT_NE(home, nullptr);
    TapOn(*home);
    EXPECT_TRUE(Popups().CheckPopupActive(UIName::UIHome));
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::UIGameplay));

    // The home button has just left the screen, so it is entered again for the key checks.
    hub->sceneMgr->LoadGameplay();
    host->RunFrames(2);
    host->injector().Key(ry::Key::Back, true);
    host->injector().Key(ry::Key::Back, false);
    host->RunFrames(3);
    EXPECT_TRUE(Popups().CheckPopupActive(UIName::UIGameplay));
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::PopupSettingGameplay));
    // Escape opens the settings popup over the game, and closes it again.
    for (bool open : {true, false}) {
        // The same key does both jobs: the first pass finds no popup and opens it, the second
        // closes it. The gameplay screen stays active underneath in both.
        host->injector().Key(ry::Key::Escape, true);
        host->injector().Key(ry::Key::Escape, false);
        host->RunFrames(3);
        EXPECT_TRUE(Popups().CheckPopupActive(UIName::UIGameplay));
        EXPECT_EQ(Popups().CheckPopupActive(UIName::PopupSettingGameplay), open);
    }
}

}  // namespace
}  // namespace game::testing
