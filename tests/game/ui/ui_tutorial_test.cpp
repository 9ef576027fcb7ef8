// The tutorial popup: its twelve pages and hints, browsing with wrap-round
// slides, steps seen while browsing, forced steps, closing, and which instance
// a forced step reaches.

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/render/animator.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/time_control.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/tutorial_step.hpp"
#include "game/ui/item_ui_tutorial_type.hpp"
#include "game/ui/ui_tutorial.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

using T = TutorialType;

// Drives the tutorial popup through the hub, taps and key presses, and reads the result back from
// the scene: which page is active, which dot is lit, which hint shows. A test gets its popup from
// a forced first visit, from UITutorial::Open or from F1, and lets a slide run out before checking
// where it ended. Popups are pooled, so OnScreen asks the popup registry again instead of trusting
// an older pointer. Steps already seen are kept in PrefsMgr, so what a test displays early decides
// what can still be forced later.
class Tutorial : public UITest {
protected:
    // The gameplay screen on a first visit, with the DropItem page forced over it.
    void FirstVisit() {
        StartAndEnterHome();
        hub->sceneMgr->LoadGameplay();
        host->RunFrames(2);
    }
    // Gives null when no tutorial popup is active, so callers assert the result before using it.
    UITutorial* OnScreen() {
        ry::GameObject* shown = Popups().ActiveInstance(UIName::UITutorial);
        return shown ? shown->GetComponent<UITutorial>() : nullptr;
    }
    // Reads the step from the page object at the current index instead of converting the index, so
    // a page out of order shows up as a mismatch.
    T StepShown(UITutorial& tut) {
        return tut.rectContentTut->gameObject().child(tut.currentIndexTut)->GetComponent<ItemUITutorialType>()->tutType;
    }
    // All three controls must be active; false means at least one is hidden, not that all are.
    static bool Browsing(UITutorial& tut) {
        return tut.btNext->gameObject().activeSelf() && tut.btPrev->gameObject().activeSelf() &&
               tut.trContainDots->activeSelf();
    }
    int VisiblePages(UITutorial& tut) {
        int n = 0;
        // Each active page adds 1, so a settled popup gives 1 and a slide in progress gives 2.
        for (int i = 0; i < tut.pageCount(); ++i) n += tut.rectContentTut->gameObject().child(i)->activeSelf();
        return n;
    }
    // Gives the lit dot's index, -1 for none and -2 for several. With dots 3 and 5 lit, the value
    // goes -1, 3, -2 and stays there, so it can't match a page index.
    int CurrentDot(UITutorial& tut) {
        int at = -1;
        for (int i = 0; i < tut.trContainDots->childCount(); ++i)
            if (tut.trContainDots->child(i)->child(0)->activeSelf()) at = at == -1 ? i : -2;
        return at;
    }
};

TEST(TutorialPageScale, WideScreensShrinkThePagesTallOnesKeepThem) {
    struct Case {
        float w, h, scale;
    };
    // The expected scales fit a screen brought to 1100 units wide and compared with a height of
    // 600: 1000 x 400 becomes 1100 x 440, and 440 / 600 = 0.7333. Results above 1 are held at 1,
    // as for 1100 x 601, and a width of 0 also gives 1.
    for (Case c : {Case{1000, 500, 0.9167f}, Case{1100, 600, 1}, Case{1100, 601, 1}, Case{1000, 400, 0.7333f},
                   Case{800, 600, 1}, Case{0, 600, 1}}) {
        EXPECT_NEAR(UITutorial::PageScaleFor(c.w, c.h), c.scale, 1e-3f) << c.w << " x " << c.h;
    }
}

TEST_F(Tutorial, OnAScreenHalfAsTallAsWideThePagesAndTheirFrameShrinkToFit) {
    // A new host replaces the fixture's, so the scene is built again on it and hub is reassigned
    // before anything uses it.
    host = std::make_unique<ry::EngineHost>(ry::EngineHostOptions{
        .headless = true, .width = 1000, .height = 500, .offline = true, .dataDir = dataDir, .audio = false});
    hub = BuildFirstScene(*host);
    host->RunSeconds(3.6);
    hub->sceneMgr->LoadGameplay();
    host->RunFrames(2);
    UITutorial* tut = OnScreen();
    ASSERT_NE(tut, nullptr);
    EXPECT_NEAR(tut->pageScale(), 0.917f, 1e-3f);
    // Hidden pages must be scaled too, because browsing slides them in beside the current one.
    for (int i = 0; i < tut->pageCount(); ++i)
        EXPECT_NEAR(tut->rectContentTut->gameObject().child(i)->localScale().x, 0.917f, 1e-3f);
    // The whole popup stays on the canvas (1100 x 550 reference units here).
    const ry::Rect panel = tut->gameObject().FindRecursive("panel")->GetComponent<ry::RectTransform>()->ScreenRect();
    // ScreenRect is compared with the 500 pixels of the window, not with the 550 reference units.
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.y + panel.h, 500);
}

TEST_F(Tutorial, TwelvePagesInStepOrderEachWithItsOwnHintAndDot) {
    FirstVisit();
    UITutorial* tut = OnScreen();
    ASSERT_NE(tut, nullptr);
    // Stops here on a wrong count, since the loop below indexes twelve pages.
    ASSERT_EQ(tut->pageCount(), 12);
    EXPECT_EQ(tut->trContainDots->childCount(), 12);
    EXPECT_EQ(tut->dictTutObjects.size(), 12u);
    const auto& hints = GameConfig::DescriptionTutorials();
    for (int i = 0; i < 12; ++i) {
        // Snapping changes page without a slide, so page, hint and dot are checked at once with no
        // frames run.
        tut->SnapToTut(i);
        const T step = StepShown(*tut);
        // Ties page order to the enum's values: reordering either one alone fails here.
        EXPECT_EQ(static_cast<int>(step), i);
        EXPECT_EQ(tut->txtDesciptionTut->text, hints.at(step));
        EXPECT_EQ(VisiblePages(*tut), 1);
        EXPECT_EQ(CurrentDot(*tut), i);
    }
    // The hints exactly as the game writes them.
    EXPECT_EQ(hints.at(T::DropItem), "选择项目，点击屏幕放下");
    EXPECT_EQ(hints.at(T::ShowMenuAction), "\n双击屏幕打开动作菜单");
    EXPECT_EQ(hints.at(T::HumanHoldWeapon), "双击屏幕并点击“激活”");
    EXPECT_EQ(hints.at(T::UseYonduArrow), "人形项目可以激活并自动攻击其他人形项目");
}

TEST_F(Tutorial, AFirstVisitForcesDropItemWithoutTheBrowsingButtons) {
    FirstVisit();
    UITutorial* tut = OnScreen();
    ASSERT_NE(tut, nullptr);
    EXPECT_EQ(StepShown(*tut), T::DropItem);
    EXPECT_FALSE(Browsing(*tut));
    // Only the page displayed is marked as seen; the check after this one shows that another step
    // stays unseen.
    EXPECT_TRUE(PrefsMgr::IsShowTutType(T::DropItem));
    EXPECT_FALSE(PrefsMgr::IsShowTutType(T::HoldAndUseMiniBar));
}

TEST_F(Tutorial, NextAndPreviousSlideAndWrapRoundBothEnds) {
    FirstVisit();
    // Starts on the last page, so a single tap on Next already has to wrap from 11 to 0.
    UITutorial* tut = UITutorial::Open(*hub, T::UseYonduArrow, true);
    ASSERT_NE(tut, nullptr);
    EXPECT_TRUE(Browsing(*tut));
    EXPECT_EQ(tut->currentIndexTut, 11);
    TapOn(tut->btNext->gameObject());
    host->RunSeconds(0.1);  // mid-slide: both pages show
    EXPECT_EQ(VisiblePages(*tut), 2);
    EXPECT_LT(tut->rectContentTut->anchoredPosition().x, 0);
    host->RunSeconds(0.3);
    EXPECT_EQ(tut->currentIndexTut, 0);
    EXPECT_EQ(VisiblePages(*tut), 1);
    // The content is back at x = 0 after the slide, although the current page has changed.
    EXPECT_FLOAT_EQ(tut->rectContentTut->anchoredPosition().x, 0);

    // The slides run by real time, so they also work while the game is paused.
    TimeControl::PauseOrResume(*hub->gameEvents, *hub->generalVariables);
    // The first tap wraps from 0 to 11 and the second is an ordinary step to 10.
    TapOn(tut->btPrev->gameObject());
    host->RunSeconds(0.4);
    EXPECT_EQ(tut->currentIndexTut, 11);
    TapOn(tut->btPrev->gameObject());
    host->RunSeconds(0.4);
    EXPECT_EQ(tut->currentIndexTut, 10);
    EXPECT_EQ(StepShown(*tut), T::WearClothes);
}

TEST_F(Tutorial, AStepSeenWhileBrowsingIsNeverForced) {
    FirstVisit();
    UITutorial* tut = UITutorial::Open(*hub, T::DropItem, true);
    ASSERT_NE(tut, nullptr);
    TapOn(tut->btNext->gameObject());
    host->RunSeconds(0.4);
    TapOn(tut->btNext->gameObject());
    host->RunSeconds(0.4);
    // Pages 1 and 2 were displayed on the way.
    EXPECT_TRUE(PrefsMgr::IsShowTutType(T::HoldAndUseMiniBar));
    EXPECT_TRUE(PrefsMgr::IsShowTutType(T::ShowMenuAction));
    EXPECT_FALSE(PrefsMgr::IsShowTutType(T::MultilSelect));
    // FirstVisit and Open have each asked for a tutorial, so one hide may not be enough. The
    // assert below confirms that none is left, and a popup found later must have been opened
    // later.
    for (int i = 0; i < 3; ++i) hub->popupMgr->HidePopUp(UIName::UITutorial);
    host->RunFrames(2);
    ASSERT_FALSE(Popups().CheckPopupActive(UIName::UITutorial));

    // A human and a gun would force their steps; both were seen, so nothing opens.
    GameplayMgr& sandbox = *hub->gameplayMgr;
    sandbox.ClickItem(CategoryItemType::Living, ObjectID::TomatoMan);
    sandbox.SpawnItemAtPos({0, 1});
    host->RunFrames(2);
    sandbox.ClickItem(CategoryItemType::FireArm, ObjectID::Pistol);
    sandbox.SpawnItemAtPos({-4, 2});
    host->RunFrames(2);
    // Proves that the human really was spawned; otherwise the missing popup would prove nothing.
    EXPECT_EQ(sandbox.livingObjects().size(), 1u);
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::UITutorial));

    // An explosive's step was never seen: it is forced, alone, on its page.
    sandbox.ClickItem(CategoryItemType::Explosive, ObjectID::Grenade);
    sandbox.SpawnItemAtPos({4, 2});
    host->RunFrames(2);
    UITutorial* forced = OnScreen();
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(StepShown(*forced), T::MultilSelect);
    EXPECT_FALSE(Browsing(*forced));
}

TEST_F(Tutorial, AForcedStepReachesThePopupOnScreen) {
    FirstVisit();
    // Two popups open, both back in the pool, then one shown again: the screen
    // registry must name the one on screen, whichever the pool hands out.
    UITutorial::Open(*hub, T::DropItem, true);
    for (int i = 0; i < 2; ++i) hub->popupMgr->HidePopUp(UIName::UITutorial);
    host->RunFrames(1);
    ASSERT_FALSE(Popups().CheckPopupActive(UIName::UITutorial));
    // Every round hides the popup again, so the next one has to take an instance from the pool
    // anew.
    for (int round = 0; round < 3; ++round) {
        hub->popupMgr->ShowPopup(UIName::UITutorial, CanvasType::CanvasPopupGameplay);
        UITutorial* shown = OnScreen();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(hub->uiMgr->uiTutorial.Get(), shown);
        // The step is forced through the registry but read from the instance on screen, so a
        // reference to a pooled popup would fail.
        hub->uiMgr->uiTutorial->ForceShowTut(T::UsePower, false);
        EXPECT_EQ(StepShown(*shown), T::UsePower);
        hub->popupMgr->HidePopUp(UIName::UITutorial);
    }
}

TEST_F(Tutorial, CloseFinishesTheTutorialAndTheEndOfHideDespawnsEvenWhilePaused) {
    FirstVisit();
    UITutorial* tut = OnScreen();
    ASSERT_NE(tut, nullptr);
    auto* animator = tut->gameObject().GetComponent<ry::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "show");
    TimeControl::PauseOrResume(*hub->gameEvents, *hub->generalVariables);
    ASSERT_FLOAT_EQ(ry::Time::TimeScale(), 0.0f);
    TapOn(*tut->gameObject().FindRecursive("bt_close"));
    // The tutorial counts as shown from the tap itself, before the hide animation has ended.
    EXPECT_TRUE(PrefsMgr::IsShowTutorial());
    EXPECT_EQ(animator->currentState(), "hide");
    // Still active here: the popup leaves only when the hide state has played out, which must
    // happen with the time scale at 0.
    EXPECT_TRUE(Popups().CheckPopupActive(UIName::UITutorial));
    host->RunSeconds(0.5);
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::UITutorial));
}

TEST_F(Tutorial, F1OpensItForBrowsingAndItsKeysWaitForTheSettingsPopup) {
    EnterGameplay();
    host->injector().Key(ry::Key::F1, true);
    host->injector().Key(ry::Key::F1, false);
    host->RunFrames(3);
    UITutorial* tut = OnScreen();
    ASSERT_NE(tut, nullptr);
    EXPECT_TRUE(Browsing(*tut));
    EXPECT_EQ(StepShown(*tut), T::DropItem);
    // Hidden first, so that the last popup check can only find one opened by the second F1.
    hub->popupMgr->HidePopUp(UIName::UITutorial);

    Gameplay()->OnClickSetting();
    host->injector().Key(ry::Key::Space, true);
    host->injector().Key(ry::Key::Space, false);
    host->injector().Key(ry::Key::F1, true);
    host->injector().Key(ry::Key::F1, false);
    host->RunFrames(3);
    // The settings popup stops time without setting this flag, so a Space that got through would
    // show up here as true.
    EXPECT_FALSE(hub->generalVariables->isPauseGame);
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::UITutorial));
    EXPECT_FLOAT_EQ(ry::Time::TimeScale(), 0.0f);
}

TEST_F(Tutorial, APageNamingNoStepIsReportedWithItsFileAndPlace) {
    StartAndEnterHome();
    // Three ways to name no step: an unknown name, a number in place of a name, and no key at all.
    for (const char* step : {R"("tutType": "Swim")", R"("tutType": 3)", ""}) {
        // The comma is added only when there is a step to follow it, so the empty case is still
        // valid JSON and the error concerns the missing key, not the syntax.
        const std::string text = std::string(R"({"name": "page", "components": [{"type": "ItemUITutorialType")") +
                                 (*step ? ", " : "") + step + "}]}";
        ry::TemplateLoadResult result = ry::LoadTemplateText(text, "pages.json", "UI/pages");
        std::string all;
        for (const std::string& e : result.errors) all += e + "\n";
        EXPECT_NE(all.find("pages.json"), std::string::npos) << step << ": " << all;
        EXPECT_NE(all.find("tutType"), std::string::npos) << step << ": " << all;
    }
}

}  // namespace
}  // namespace game::testing
