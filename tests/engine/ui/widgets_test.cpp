/*
 * Drives buttons, scroll views, sliders and event triggers with injected touches and checks the
 * events and state that result. Each fixture builds its widget tree, hooks up handlers that record
 * calls, and runs one frame so that everything is laid out before the first touch. An injected
 * gesture is played out over the following frames, press first and release last, so the number of
 * frames a test runs decides which part of the gesture it sees. The screen is 1100 x 600 at scale
 * 1, so pixels and canvas units are equal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace ry::test {
namespace {

// Counts a button's events. The handlers keep a pointer to this object, so it must not move and
// must still exist whenever the button can fire.
struct ButtonLog {
    int down = 0, up = 0, click = 0;
    void Watch(Button& b) {
        b.onPointerDown.Add([this](PointerEventData&) { ++down; });
        b.onPointerUp.Add([this](PointerEventData&) { ++up; });
        b.onClick.Add([this] { ++click; });
    }
};

class ButtonTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* c = MakeCanvas("c");
        button = MakeRect(*c, "button", {0.5f, 0.5f}, {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
        log.Watch(*button);
        Frame();
    }
    Button* button = nullptr;
    ButtonLog log;
};

TEST_F(ButtonTest, TapClicksOnRelease) {
    inject.Tap({550, 300});
    // The first frame delivers the press alone. The click has to wait for the release in the next
    // one.
    Frame();
    EXPECT_EQ(log.down, 1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(log.click, 0);
    Frame();
    EXPECT_EQ(log.up, 1);
    EXPECT_EQ(log.click, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, ReleasingElsewhereOrWhileDisabledDoesNotClick) {
    // The button covers x 450 to 650, so the finger is lifted well outside it. The release is
    // still reported, which keeps down and up paired.
    inject.Drag({550, 300}, {900, 300});
    Frame(8);
    EXPECT_EQ(log.down, 1);
    EXPECT_EQ(log.up, 1);
    EXPECT_EQ(log.click, 0) << "released outside the button";

    button->SetInteractable(false);
    inject.Tap({550, 300});
    Frame(3);
    // Still the count from the drag above: the disabled button did not see this press.
    EXPECT_EQ(log.down, 1);
    EXPECT_EQ(log.click, 0);
    EXPECT_TRUE(ui.Raycast({550, 300})) << "a disabled button still blocks touches";
}

// Records, in its Update, what the game's touch routine would see.
class TouchWatcher : public Component {
public:
    TouchWatcher(Input& i, UISystem& u, Button& b) : Component(kUpdate), input(i), ui(u), button(b) {}
    void Update() override {
        // Began marks the frame in which the touch starts, so the flags record what is known in
        // that frame and not later.
        if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) {
            sawPressed = button.isPressed();
            sawOverUI = ui.IsPointerOverUI(0);
        }
    }
    Input& input;
    UISystem& ui;
    Button& button;
    bool sawPressed = false, sawOverUI = false;
};

TEST_F(ButtonTest, PressIsVisibleToGameCodeInTheSameFrame) {
    auto* watcher = scene.CreateObject("game")->AddComponent<TouchWatcher>(input, ui, *button);
    Frame();
    inject.Tap({550, 300});
    // A single frame: the UI has to handle the touch before component updates run, or the watcher
    // would find the button not yet pressed.
    Frame();
    EXPECT_TRUE(watcher->sawPressed);
    EXPECT_TRUE(watcher->sawOverUI);
}

// A vertical menu on the left: 200 x 400 at x 0..200, y 100..500 (screen), holding
// ten 90-unit buttons every 100 units from the top.
class ScrollTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* c = MakeCanvas("c");
        RectTransform* view = MakeRect(*c, "menu", {0, 0.5f}, {100, 0}, {200, 400});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollView>();
        content = MakeRect(view->gameObject(), "Content", {0, 1}, {0, 0}, {0, 1000}, false);
        // MakeRect pins the element to one point. These anchors stretch it over the view's width
        // instead, and the height stays 1000.
        content->SetAnchors({0, 1}, {1, 1});
        // With a top pivot, an anchored y of 0 shows the top of the list, and larger values scroll
        // down it. The furthest useful value is 1000 - 400 = 600.
        content->SetPivot({0.5f, 1});
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            // Centres lie 100 apart from 50 below the top, so item 0 covers screen y 105 to 195
            // before scrolling.
            auto* b = MakeRect(content->gameObject(), "item" + std::to_string(i), {0.5f, 1}, {0, -50.0f - 100 * i},
                               {180, 90})
                          ->gameObject()
                          .AddComponent<Button>();
            buttons.push_back(b);
        }
        log.Watch(*buttons[0]);
        scroll->onDragLeave.Add([this](PointerEventData& e) {
            ++leaves;
            // Keeps the object the finger first pressed, which is a button and not the scroll view
            // that raises the event.
            leftFrom = e.rawPointerPress.Get();
        });
        Frame();
    }
    float ContentY() const { return content->anchoredPosition().y; }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> buttons;
    ButtonLog log;
    int leaves = 0;
    GameObject* leftFrom = nullptr;
};

TEST_F(ScrollTest, TapOnAButtonInsideClicks) {
    inject.Tap({100, 150});
    Frame(3);
    EXPECT_EQ(log.down, 1);
    EXPECT_EQ(log.up, 1);
    EXPECT_EQ(log.click, 1);
    EXPECT_EQ(ContentY(), 0);
}

TEST_F(ScrollTest, VerticalDragScrollsReleasesTheButtonAndCancelsTheClick) {
    // Four moves of 25 px each, between one frame for the press and one for the release.
    inject.Drag({100, 150}, {100, 50}, 4);  // finger up by 100 px: the list moves up
    Frame(2);                               // down, first move (past the threshold)
    EXPECT_EQ(log.down, 1);
    EXPECT_EQ(log.up, 1) << "the scroll took the press over";
    EXPECT_TRUE(scroll->isDragging());
    Frame(3);
    // The full 100 px count, including the part moved before the scroll view took over.
    EXPECT_NEAR(ContentY(), 100, 1e-3) << "content follows the finger";
    Frame();  // release
    EXPECT_EQ(log.click, 0);
    // The button was already released when scrolling began, so lifting the finger must not release
    // it twice.
    EXPECT_EQ(log.up, 1);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_GT(scroll->velocity().y, 0);
    Frame(10);
    EXPECT_GT(ContentY(), 100) << "inertia keeps it going";
    // Ten seconds, long enough for the speed to fall to exactly zero.
    Frame(600);
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_LE(ContentY(), 600 + 1e-3) << "never past the bottom (1000 tall content in a 400 view)";

    // A long drag down pins the top of the content to the top of the view.
    inject.Drag({100, 120}, {100, 590}, 4);
    Frame(8);
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    EXPECT_EQ(log.click, 0);
}

TEST_F(ScrollTest, SidewaysDragLeavesForTheScene) {
    // The last argument leaves the finger down at the end, so the test can look at the held state
    // and lift it itself below.
    inject.Drag({100, 150}, {400, 160}, 4, 0, false);
    Frame(2);
    EXPECT_EQ(leaves, 1);
    // The game learns which item the finger came from, so that it can act on that item.
    EXPECT_EQ(leftFrom, &buttons[0]->gameObject());
    EXPECT_TRUE(ui.HasLeftForScene(0));
    EXPECT_EQ(log.up, 0) << "the button keeps its press while the game drags";
    Frame(3);
    EXPECT_EQ(ContentY(), 0) << "no scrolling";
    // The finger is at x 400, and the menu ends at 200.
    EXPECT_FALSE(ui.IsPointerOverUI(0)) << "the finger is over the scene now";
    inject.FingerUp(0, {400, 160});
    Frame();
    // The button gets its release when the finger lifts, however far away that is, but no click.
    EXPECT_EQ(log.up, 1);
    EXPECT_EQ(log.click, 0);
    EXPECT_EQ(leaves, 1);
}

TEST_F(ScrollTest, ContentMovedOrShrunkByCodeIsPutBackInsideTheView) {
    Frame(30);  // at rest: the edge check has nothing to do
    content->SetAnchoredPosition({0, 800});  // past the bottom (1000 tall in a 400 view)
    Frame();
    // 600 is the last offset that still fills the view: 1000 - 400.
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    content->SetSizeDelta({0, 300});  // shorter than the view: pinned to the top
    Frame();
    // Content shorter than the view has no scroll range, so the offset goes back to 0.
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    Frame(5);
    // Further frames must not move it away from the edge again.
    EXPECT_NEAR(ContentY(), 0, 1e-3);
}

TEST_F(ScrollTest, ItemsScrolledOutOfViewCannotBePressed) {
    // item4 sits 400..490 units below the top: just under the visible 400.
    ButtonLog hidden;
    hidden.Watch(*buttons[4]);
    // This point is over item 4 but 20 below the view's bottom edge at 500, so the mask has to
    // reject it.
    inject.Tap({100, 520});
    Frame(3);
    EXPECT_EQ(hidden.down, 0);
    // The normalized position runs from 0 at the bottom upwards. It moves the content at once, as
    // the checks before the next frame show.
    scroll->SetVerticalNormalizedPosition(0);  // scroll to the bottom from code
    EXPECT_NEAR(ContentY(), 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    Frame();
    // Screen y 150 is 50 below the top of the view, hence 650 below the top of the content, which
    // is the middle of item 6.
    EXPECT_EQ(ui.Raycast({100, 150}), &buttons[6]->gameObject());
}

class SliderTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Canvas* c = MakeCanvas("c");
        RectTransform* body = MakeRect(*c, "SliderGravity", {0.5f, 0.5f}, {0, 0}, {400, 20});  // x 350..750
        slider = body->gameObject().AddComponent<Slider>();
        RectTransform* area = MakeRect(body->gameObject(), "Handle Slide Area", {0, 0}, {0, 0}, {0, 0}, false);
        // Fills the slider's body, so the handle's anchors are fractions of the full 400 px.
        area->Stretch();
        handle = MakeRect(area->gameObject(), "Handle", {0, 0}, {0, 0}, {20, 0});
        // Full height and 20 wide. The slider moves the handle by changing its x anchors.
        handle->SetAnchors({0, 0}, {0, 1});
        slider->handleRect = handle;
        slider->SetRange(3, 8);
        // Added after SetRange, so changes made while setting up do not appear in seen.
        slider->onValueChanged.Add([this](float v) { seen.push_back(v); });
        Frame();
    }
    Slider* slider = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, SettingFromCodeNotifiesLikeAUserChange) {
    slider->SetValue(5);
    slider->SetValue(5);    // no change, no call
    slider->SetValue(100);  // clamped to the range
    slider->SetValueWithoutNotify(6);
    // The first call gives 5, the repeat gives nothing, and 100 is reported as the clamped 8. The
    // silent change to 6 is not reported.
    EXPECT_EQ(seen, (std::vector<float>{5, 8}));
    EXPECT_FLOAT_EQ(slider->value(), 6);
    // (6 - 3) / (8 - 3) = 0.6. The handle follows even when listeners are not told.
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.6f) << "the handle sits at the value";
    slider->SetWholeNumbers(true);
    slider->SetValue(4.4f);
    // 4.4 is rounded to the nearest whole number.
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    inject.Drag({450, 300}, {800, 300}, 2);
    Frame();
    ASSERT_FALSE(seen.empty());
    // The press alone sets the value, before any drag: (450 - 350) / 400 = 0.25 of the range from
    // 3 to 8 gives 4.25.
    EXPECT_NEAR(seen.back(), 3 + 5 * 0.25f, 1e-4) << "pressed a quarter of the way along";
    Frame(3);
    // The finger ends at x 800, beyond the slider's end at 750, and the value stops at the
    // maximum.
    EXPECT_FLOAT_EQ(slider->value(), 8) << "dragged past the right end";
}

TEST_F(UITest, EventTriggerGetsPressAndRelease) {
    Canvas* c = MakeCanvas("c");
    auto* trigger = MakeRect(*c, "bt_fire", {0.5f, 0.5f}, {0, 0}, {100, 100})->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> events;
    trigger->onPointerDown.Add([&](PointerEventData&) { events.push_back("down"); });
    trigger->onPointerUp.Add([&](PointerEventData&) { events.push_back("up"); });
    trigger->onPointerClick.Add([&](PointerEventData&) { events.push_back("click"); });
    Frame();
    inject.Tap({550, 300});
    Frame(3);
    // The order matters too: the release is reported before the click.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace ry::test
