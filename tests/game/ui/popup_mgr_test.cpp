// Screens spawned from the pool onto their canvases, canvas pairs, and the
// floating text toast.

#include <chrono>
#include <thread>

#include "engine/platform/screen.hpp"
#include "engine/ui/text.hpp"
#include "game/core/simple_pool.hpp"
#include "game/ui/popup_text.hpp"
#include "ui_fixture.hpp"

namespace game::testing {
namespace {

using PopupMgrTest = UITest;

// Hiding goes by screen name, not by instance, so two shows of the same name need two hides, and
// the order in which they vanish is part of what is checked.
TEST_F(PopupMgrTest, EveryShowStacksAnInstanceAndHideTakesTheNewestFirst) {
    StartAndEnterHome();
    ry::GameObject* canvas = Popups().CanvasOf(CanvasType::CanvasPopupHome);
    ry::GameObject* first = Popups().ShowPopup(UIName::UIHome, CanvasType::CanvasPopupHome);
    ry::GameObject* second = Popups().ShowPopup(UIName::UIHome, CanvasType::CanvasPopupHome);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), canvas);
    // Later siblings draw over earlier ones, so the last index puts the second instance above the
    // first.
    EXPECT_EQ(second->GetSiblingIndex(), canvas->childCount() - 1);  // drawn on top
    EXPECT_EQ(Popups().ActiveInstance(UIName::UIHome), second);

    Popups().HidePopUp(UIName::UIHome);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(Popups().CheckPopupActive(UIName::UIHome));
    Popups().HidePopUp(UIName::UIHome);
    EXPECT_FALSE(first->activeSelf());

    // The pool hands a hidden instance out again.
    ry::GameObject* third = Popups().ShowPopup(UIName::UIHome, CanvasType::CanvasPopupHome);
    // Either instance is accepted, so the test does not depend on the order in which the pool
    // hands them back.
    EXPECT_TRUE(third == first || third == second);
    EXPECT_TRUE(third->activeSelf());
}

TEST_F(PopupMgrTest, ScreensNeverShownOrWithoutTemplateReportNothing) {
    StartAndEnterHome();
    // Hiding a screen with no instance up must pass quietly and leave it reported as inactive.
    Popups().HidePopUp(UIName::PopupRate);
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::PopupRate));
    EXPECT_FALSE(Popups().CheckPopupActive(UIName::UIGameplay));
}

TEST_F(PopupMgrTest, ScreenKeepsClearOfALeftCutOut) {
    StartAndEnterHome();
    const int width = ry::Screen::Width();
    ASSERT_GT(width, 0);
    // The inset is 5% of the real pixel width, yet the offset expected below is a fixed 55. That
    // is 5% of a canvas 1100 units wide, so the result holds at any window size.
    ry::Screen::SetSafeInsets({.left = 0.05f * static_cast<float>(width)});
    ry::GameObject* screen = Popups().ShowPopup(UIName::UIHome, CanvasType::CanvasPopupHome);
    // The insets are static state, so they are cleared before the first check that could fail. No
    // frame runs in between, so the screen still has the offset it got when shown.
    ry::Screen::SetSafeInsets({});
    auto* rt = screen->GetComponent<ry::RectTransform>();
    EXPECT_NEAR(rt->offsetMin().x, 55.0f, 1e-3f);
    EXPECT_EQ(rt->offsetMax(), ry::Vec2(0, 0));
    EXPECT_EQ(rt->anchorMin(), ry::Vec2(0, 0));
    EXPECT_EQ(rt->anchorMax(), ry::Vec2(1, 1));
}

TEST_F(PopupMgrTest, CanvasPairsSwitchTogetherAndTheGeneralCanvasStays) {
    StartAndEnterHome();
    PopupMgr& p = Popups();
    struct Case {
        void (PopupMgr::*call)();
        bool home, gameplay;
    };
    // The rows run in order on the same manager, each starting from the state the previous one
    // left. Home is already on at the start, so the first row expects both pairs active: switching
    // one pair on does not switch the other off.
    const Case cases[] = {
        {&PopupMgr::ActiveCanvasGameplay, true, true},
        {&PopupMgr::DeactiveCanvasHome, false, true},
        {&PopupMgr::DeactiveCanvasGameplay, false, false},
        {&PopupMgr::ActiveCanvasHome, true, false},
    };
    for (const Case& c : cases) {
        (p.*c.call)();
        EXPECT_EQ(p.trCanvasHome->activeSelf(), c.home);
        EXPECT_EQ(p.trCanvasPopupHome->activeSelf(), c.home);
        EXPECT_EQ(p.trCanvasGameplay->activeSelf(), c.gameplay);
        EXPECT_EQ(p.trCanvasPopupGameplay->activeSelf(), c.gameplay);
        EXPECT_TRUE(p.trCanvasPopupGeneral->activeSelf());
    }
}

TEST_F(PopupMgrTest, ToastShowsItsTextOnceAndGoesAfterItsTime) {
    StartAndEnterHome();
    PopupMgr& p = Popups();
    p.timeHidePopupText = 0.05f;  // real time: keep the wait short
    ry::GameObject* canvas = p.CanvasOf(CanvasType::CanvasPopupGeneral);
    // Counted relative to what the canvas already holds.
    const int before = canvas->childCount();
    p.ShowPopupText("Limit Human", CanvasType::CanvasPopupGeneral);
    p.ShowPopupText("Limit Human", CanvasType::CanvasPopupGeneral);  // same text while showing: ignored
    ASSERT_EQ(canvas->childCount(), before + 1);
    // The raw pointer is read again after the entry has left the map, which relies on the toast
    // being deactivated and not destroyed.
    ry::GameObject* toast = p.dictPopupTexts.at("Limit Human").Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parent(), canvas);
    EXPECT_EQ(toast->GetComponent<PopupText>()->txt_content->text, "Limit Human");

    // Another text overlaps it.
    p.ShowPopupText("Other", CanvasType::CanvasPopupGeneral);
    // Entries are keyed by text, so a different text gets its own toast beside the first.
    EXPECT_EQ(p.dictPopupTexts.size(), 2u);

    // The toast time runs on the real clock, so the loop has to sleep, and each frame lets the
    // manager notice the expiry. 400 passes of 5 ms allow at least 2 s for a 0.05 s toast, and the
    // loop stops once both entries are gone.
    for (int i = 0; i < 400 && !p.dictPopupTexts.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        host->RunFrames(1);
    }
    EXPECT_TRUE(p.dictPopupTexts.empty());
    EXPECT_FALSE(toast->activeSelf());

    // Gone, so the same text may show again.
    p.ShowPopupText("Limit Human", CanvasType::CanvasPopupGeneral);
    EXPECT_TRUE(p.dictPopupTexts.contains("Limit Human"));
}

TEST_F(PopupMgrTest, AsyncPreloadRunsItsCallbackOnceWhenAllAreDone) {
    StartAndEnterHome();
    int done = 0;
    Popups().LoadPrefabAsync([&] { ++done; });
    // The callback must not run inside the call itself, only in a later frame.
    EXPECT_EQ(done, 0);
    host->RunFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Popups().maxObjectLoadAsync(), 0);
    EXPECT_NE(Popups().uiPrefabs.at(UIName::UIGameplay).uiPrefab, nullptr);
    // The counter is already 0 here, so setting it to 0 again must not run the callback a second
    // time.
    Popups().SetMaxObjectLoadAsync(0);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game::testing
