// The touch routine through real fingers: taps, double taps, long press into the
// rectangle, pinch, dragging items, panning, and touches it must ignore.

#include "engine/core/scene.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/sandbox/selection_rectangle.hpp"
#include "tests/game/sandbox/sandbox_fixture.hpp"

namespace game::testing {
namespace {

// The hold limit lies above 0.4 s and no higher than 0.5 s, and the drift limit between 0.03 and
// 0.04. Each pair of cases varies one of the two and leaves the other at zero, so a failure tells
// which limit moved.
TEST_F(SandboxTest, TapPlacesOnlyWhenShortAndStill) {
    struct Case {
        double hold;
        float drift;
        bool placed;
    };
    const Case cases[] = {{0.4, 0, true}, {0.5, 0, false}, {0.0, 0.03f, true}, {0.0, 0.04f, false}};
    Choose(CategoryItemType::Material, ObjectID::Wood);
    float x = -6;
    for (const Case& c : cases) {
        // Items placed by earlier cases stay in the scene, so each case is judged by the change in
        // the count.
        const int before = LiveEntries();
        Press({x, 2.0f}, c.hold, {c.drift, 0});
        EXPECT_EQ(LiveEntries() - before, c.placed ? 1 : 0) << "hold " << c.hold << " drift " << c.drift;
        // The presses land at x -6, -3, 0 and 3, clear of the items already placed: a tap on an
        // item picks it up instead of placing a new one.
        x += 3;
        host->RunSeconds(0.5);  // no double taps between cases
    }
}

// The slow pair comes first and must open nothing, then the quick pair opens exactly one menu.
// Both aim at the wall where it came to rest, which is why it gets two seconds to land first.
TEST_F(SandboxTest, SecondTapOnTheSameItemWithinFourTenthsOpensItsMenu) {
    Choose(CategoryItemType::Material, ObjectID::Wall);
    Tap({0, 0});
    host->RunSeconds(2.0);
    ry::GameObject* wall = Last();
    for (double gap : {0.5, 0.3}) {
        menus.clear();
        Tap(wall->position());
        // The wait is two sixtieths of a second shorter than the gap: about 0.467 s for 0.5 and
        // 0.267 s for 0.3.
        host->RunSeconds(gap - 2.0 / 60.0);
        Tap(wall->position());
        if (gap < 0.4) {
            ASSERT_EQ(menus.size(), 1u) << gap;
            EXPECT_EQ(menus[0], CategoryItemType::Material);
            EXPECT_EQ(gm->objectSelected(), wall);
            EXPECT_EQ(gm->multilObjectSelected().size(), 1u);
        } else {
            EXPECT_TRUE(menus.empty()) << gap;
        }
        // A full second separates the rounds, so the last tap of one cannot pair with the first
        // tap of the next.
        host->RunSeconds(1.0);
    }
}

// The same touch-down point is used twice, and only the time before the first move differs: after
// 0.3 s the move pans, after 0.6 s it draws the rectangle.
TEST_F(SandboxTest, LongPressThenMoveDrawsTheRectangleFromTheTouchDownPoint) {
    Choose(CategoryItemType::Material, ObjectID::Wall);
    Tap({0, 0});
    host->RunSeconds(2.0);
    const ry::Vec2 wallAt = Last()->position();

    // A move after 0.3 s pans instead.
    const ry::Vec2 start{wallAt.x - 2, wallAt.y + 2.0f};
    in().FingerDown(0, Screen(start));
    host->RunSeconds(0.3);
    in().FingerMove(0, Screen(start + ry::Vec2{0.5f, 0}));
    host->RunFrames(1);
    EXPECT_EQ(gm->resultPointerDown(), HandPointerDownResult::Move);
    in().FingerUp(0, Screen(start + ry::Vec2{0.5f, 0}));
    host->RunFrames(2);
    // The pan has shifted the camera. It goes back to the middle so that the second press starts
    // from the same view as the first.
    hub->mainCamera->SetPosition({0, 0});
    host->RunSeconds(0.5);

    in().FingerDown(0, Screen(start));
    host->RunSeconds(0.6);
    // The start is 2 left of and 2 above the wall's centre, this corner 1 right of and 0.5 below
    // it, so the box encloses that centre.
    const ry::Vec2 corner{wallAt.x + 1, wallAt.y - 0.5f};
    in().FingerMove(0, Screen(corner));
    host->RunFrames(1);
    EXPECT_EQ(gm->resultPointerDown(), HandPointerDownResult::MultilSelect);
    EXPECT_EQ(CountEvents("selectionStarted"), 1);
    RectMultilSelectController* rect = gm->rectController();
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(rect->gameObject().activeSelf());
    // The rectangle object stays at the touch-down point while the finger moves on to the opposite
    // corner.
    EXPECT_NEAR(rect->gameObject().position().x, start.x, 0.01f);
    EXPECT_NEAR(rect->gameObject().position().y, start.y, 0.01f);
    host->RunFrames(3);  // a physics step reports the wall inside the box
    EXPECT_EQ(rect->totalObjectSelected, 1);
    in().FingerUp(0, Screen(corner));
    host->RunFrames(2);
    // Lifting the finger hides the rectangle but does not destroy it, so the pointer can still be
    // read here.
    EXPECT_FALSE(rect->gameObject().activeSelf());
    // The list is not cleared in this test, so a size of one also shows that the placing tap and
    // the pan opened no menu.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], CategoryItemType::Material);
    EXPECT_EQ(gm->objectSelected(), Last());
}

TEST_F(SandboxTest, PinchZoomsByFingerSpreadWithinHalfAndFive) {
    ry::Camera& cam = *hub->mainCamera;
    const ry::Vec2 center = Screen({0, 3});
    // Measured once, before any case changes the zoom, so a spread in the table means the same
    // number of pixels whatever the case's start size.
    const float unitPixels = in().WorldToScreen({1, 0}).x - in().WorldToScreen({0, 0}).x;
    struct Case {
        float startSize, fromUnits, toUnits, expected;
    };
    // The size changes by two thirds for each unit of spread: from 1 to 4 units takes 5 down to 3,
    // and from 4 to 2.5 takes 2 up to 3. From 1 to 12 would give a negative size and stops at 0.5;
    // from 4 to 1 takes 3 up to exactly 5, the upper limit.
    const Case cases[] = {{5, 1, 4, 3}, {5, 1, 12, 0.5f}, {3, 4, 1, 5}, {2, 4, 2.5f, 3}};
    for (const Case& c : cases) {
        cam.SetOrthographicSize(c.startSize);
        in().Pinch(center, c.fromUnits * unitPixels, c.toUnits * unitPixels, 4);
        host->RunFrames(8);
        EXPECT_NEAR(cam.orthographicSize(), c.expected, 0.02f) << c.startSize << " " << c.fromUnits << "->" << c.toUnits;
        const nlohmann::json* pinch = LastEvent("pinch");
        ASSERT_NE(pinch, nullptr);
        EXPECT_NEAR((*pinch)["size"].get<float>(), c.expected, 0.02f);
    }
}

TEST_F(SandboxTest, ZoomingOutNearAnEdgeKeepsTheViewInsideTheMap) {
    ry::Camera& cam = *hub->mainCamera;
    const float ratio = gm->screenRatio();
    // map1's colliders span x -18..18, y -7.5..10.5. Zoomed in at the top-right corner:
    cam.SetOrthographicSize(2);
    // At size 2 the view reaches 2 up and 2 * ratio sideways from its centre, so here it touches
    // the top and right edges exactly. Growing to size 5 about this centre would put the top at
    // 13.5, 3 above the map, so the zoom has to move the camera as well.
    cam.SetPosition({18 - 2 * ratio, 10.5f - 2});
    const float unitPixels = in().WorldToScreen({1, 0}).x - in().WorldToScreen({0, 0}).x;
    in().Pinch(in().WorldToScreen(cam.position()), 6 * unitPixels, 1 * unitPixels, 4);
    host->RunFrames(8);
    // The edge checks below mean something only at the widest zoom, so the test stops here if the
    // pinch did not get there.
    ASSERT_NEAR(cam.orthographicSize(), 5.0f, 0.02f);
    const ry::Rect view = cam.viewRect();
    EXPECT_LE(view.x + view.w, 18.0f + 0.01f);
    EXPECT_LE(view.y + view.h, 10.5f + 0.01f);
    EXPECT_GE(view.x, -18.0f - 0.01f);
    EXPECT_GE(view.y, -7.5f - 0.01f);
}

TEST_F(SandboxTest, ViewStaysInsideTheMapAfterTheWindowBecomesWider) {
    // The window goes from 1100 x 600 to a 21:9 full screen after the map opened.
    const ry::Vec2 wide{2520, 1080};
    // The window size is held in three places, the input, the renderer and the screen, and all
    // three must change together for touches and view to agree.
    host->input().SetScreenSize(wide);
    host->renderer().SetScreenSize(wide);
    ry::Screen::SetSize(2520, 1080);
    host->RunFrames(1);
    ry::Camera& cam = *hub->mainCamera;
    // At size 4 the view is 8 high and, at 21:9, about 18.67 wide, so the camera's centre may go
    // no further right than about 8.67. With the opening ratio of 1100 to 600 the limit would be
    // about 10.67, and the view would end near x 20, past the wall.
    cam.SetOrthographicSize(4);
    // 1400 px at 135 px per unit is about 10.4 units, more than the 8.67 that a camera starting in
    // the middle may travel.
    in().Drag({1500, 540}, {100, 540}, 20);  // pan hard to the right
    host->RunFrames(24);
    const ry::Rect view = cam.viewRect();
    EXPECT_NEAR(view.w / view.h, 21.0f / 9.0f, 0.01f);
    EXPECT_LE(view.x + view.w, 18.0f + 0.05f);
}

TEST_F(SandboxTest, TapsOffTheMapAreRefusedLikeTapsInTheGround) {
    // A view that reaches past the map's edges (as a camera following an item
    // off the map would show).
    ry::Camera& cam = *hub->mainCamera;
    Choose(CategoryItemType::Material, ObjectID::Wood);
    struct Case {
        ry::Vec2 camera, tap;
        bool placed;
    };
    // Each tap point lies within the view its camera position gives, so a refusal comes from the
    // map's edges and not from the window's.
    const Case cases[] = {
        {{16, 0}, {20, 2}, false},   // beyond the right wall, over where grass used to be drawn
        {{-16, 0}, {-20, 2}, false}, // beyond the left wall
        {{0, 8}, {0, 11}, false},    // above the top of the walls
        {{16, 0}, {16.5f, 2}, true}, // just inside the right wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tap.x) + ", " + std::to_string(c.tap.y));
        cam.SetPosition(c.camera);
        host->RunFrames(1);
        const int before = LiveEntries();
        Tap(c.tap);
        EXPECT_EQ(LiveEntries() - before, c.placed ? 1 : 0);
        if (!c.placed) {
            EXPECT_EQ(RefusalReason(), GameplayMgr::kRefusedOutsideMap);
        }
        host->RunSeconds(0.5);  // no double taps between cases
    }
}

TEST_F(SandboxTest, DraggedItemFollowsTheFingerAndFallsWhenReleased) {
    Choose(CategoryItemType::Material, ObjectID::Wood);
    Tap({0, 0});
    host->RunSeconds(2.0);
    ry::GameObject* wood = Last();
    const float restY = wood->position().y;
    const ry::Vec2 to{2.0f, 2.5f};
    // The last argument leaves the finger down: the item must still be held for the checks below,
    // and the release is made separately.
    in().DragWorld(wood->position(), to, 30, 0, false);
    host->RunFrames(32);
    host->RunSeconds(0.5);
    EXPECT_NE(gm->relativeJointHoldObject(), nullptr);
    // The joint pulls the item towards the finger rather than setting its position, hence the
    // extra half second and the loose tolerance.
    EXPECT_NEAR(wood->position().x, to.x, 0.3f);
    EXPECT_NEAR(wood->position().y, to.y, 0.3f);
    in().FingerUp(0, Screen(to));
    host->RunSeconds(2.0);
    EXPECT_EQ(gm->relativeJointHoldObject(), nullptr);
    EXPECT_LT(wood->position().y, restY + 0.3f);
    EXPECT_EQ(LiveEntries(), 1);  // a drag is not a tap
}

TEST_F(SandboxTest, PanningFollowsTheFingerAndStopsAtTheMapEdges) {
    ry::Camera& cam = *hub->mainCamera;
    const float s = cam.orthographicSize();
    // map1's colliders span x -18..18, y -7.5..10.5.
    const float ratio = gm->screenRatio();
    struct Case {
        ry::Vec2 fromPx, toPx, expected;
    };
    // Pixel y grows downwards and the camera moves against the finger. The first drag goes 950 px
    // left and 450 px down, asking for about 15.8 units right and 7.5 up at 60 px per unit; the
    // second asks for more than the map allows towards the opposite corner. Both must end with the
    // view flush against two edges.
    const Case cases[] = {{{1000, 100}, {50, 550}, {18 - s * ratio, 10.5f - s}},
                          {{50, 590}, {1050, 20}, {-18 + s * ratio, -7.5f + s}}};
    for (const Case& c : cases) {
        cam.SetPosition({0, 0});
        in().Drag(c.fromPx, c.toPx, 20);
        host->RunFrames(24);
        EXPECT_NEAR(cam.position().x, c.expected.x, 0.05f);
        EXPECT_NEAR(cam.position().y, c.expected.y, 0.05f);
        host->RunSeconds(0.5);
    }
    // A small pan inside the map moves the camera with the finger.
    cam.SetPosition({0, 0});
    in().Drag({550, 300}, {490, 300}, 10);
    host->RunFrames(14);
    EXPECT_NEAR(cam.position().x, 1.0f, 0.05f);  // 60 px at 60 px per unit
    EXPECT_NEAR(cam.position().y, 0.0f, 0.05f);
    EXPECT_EQ(LiveEntries(), 0);
}

TEST_F(SandboxTest, TouchesOutsideTheWindowLateReleasesAndThreeFingersAreIgnored) {
    Choose(CategoryItemType::Material, ObjectID::Wood);
    // Down outside the window.
    in().FingerDown(0, {-40, 300});
    host->RunFrames(1);
    in().FingerUp(0, {-40, 300});
    host->RunFrames(2);
    // A finger that went down before the map opened is not a tap when it lifts.
    gm->ResetGame();
    // This touch goes down between the reset and the next entry, so the new game sees only its
    // release.
    in().FingerDown(0, Screen({0, 2}));
    host->RunFrames(1);
    gm->EnterGame(0);
    // Wood is chosen again so that a release wrongly counted as a tap would have something to
    // place.
    Choose(CategoryItemType::Material, ObjectID::Wood);
    in().FingerUp(0, Screen({0, 2}));
    host->RunFrames(2);
    // Three fingers at once.
    for (int f = 0; f < 3; ++f) in().FingerDown(f, Screen({-2.0f + 2.0f * static_cast<float>(f), 2}));
    host->RunFrames(1);
    for (int f = 0; f < 3; ++f) in().FingerUp(f, Screen({-2.0f + 2.0f * static_cast<float>(f), 2}));
    host->RunFrames(2);
    EXPECT_EQ(LiveEntries(), 0);
    // The event count also catches an item that was made and then removed, which the live count
    // alone would miss.
    EXPECT_EQ(CountEvents("itemSpawned"), 0);
    // The sandbox still works afterwards.
    Tap({0, 2});
    EXPECT_EQ(LiveEntries(), 1);
}

// An item button on a test canvas: pressing it reports the item to the sandbox,
// as the item menu's buttons do.
class SandboxDragOutTest : public SandboxTest {
protected:
    // The base set-up runs first because it provides the scene the canvas is created in. The
    // button is anchored to the middle of the left edge, 60 px in and 120 px square, so its centre
    // is at (60, 300) in the 1100 x 600 window.
    void SetUp() override {
        SandboxTest::SetUp();
        ry::GameObject* canvas = host->scene().CreateObject("TestMenuCanvas");
        canvas->AddComponent<ry::Canvas>();
        ry::GameObject* button = host->scene().CreateObject("itemButton", canvas);
        auto* rt = button->AddComponent<ry::RectTransform>();
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->SetAnchoredPosition({60, 0});
        rt->SetSizeDelta({120, 120});
        button->AddComponent<ry::Image>();
        button->AddComponent<ry::EventTrigger>()->onPointerDown.Add(
            [this](ry::PointerEventData&) { gm->OnPointerDownItem(ObjectID::Wood); });
        host->RunFrames(1);
        buttonPx = {60, 300};
    }
    ry::Vec2 buttonPx;
};

TEST_F(SandboxDragOutTest, SidewaysPullMakesAnItemThatIsPlacedWhereReleased) {
    in().FingerDown(0, buttonPx);
    host->RunFrames(1);
    EXPECT_EQ(gm->resultPointerDown(), HandPointerDownResult::ItemUI);
    in().FingerMove(0, buttonPx + ry::Vec2{40, 0});
    // The item appears only after a short wait that tells a pull from a press or a scroll; 0.15 s
    // is enough for it to be over.
    host->RunSeconds(0.15);
    ASSERT_NE(gm->objectDrag(), nullptr);
    const ry::Vec2 drop{0, 2};
    for (int i = 1; i <= 10; ++i) {
        // The finger travels in ten steps, one per frame, from where the pull ended to the drop
        // point, so the item is carried there rather than jumping.
        in().FingerMove(0, ry::Lerp(buttonPx + ry::Vec2{40, 0}, Screen(drop), static_cast<float>(i) / 10.0f));
        host->RunFrames(1);
    }
    in().FingerUp(0, Screen(drop));
    host->RunFrames(2);
    ASSERT_EQ(LiveEntries(), 1);
    EXPECT_NEAR(Last()->position().x, drop.x, 0.3f);
    EXPECT_EQ(CountEvents("analytics"), 0);  // drag-outs are not counted as drops
    EXPECT_EQ(gm->objectDrag(), nullptr);
}

TEST_F(SandboxDragOutTest, FingerLiftedDuringTheWaitIsAPlainPress) {
    in().FingerDown(0, buttonPx);
    host->RunFrames(1);
    // Lifted after a single frame, before the wait is over, so the pending pull must be dropped
    // and the pointer state return to None.
    in().FingerUp(0, buttonPx);
    host->RunSeconds(0.2);
    EXPECT_EQ(gm->objectDrag(), nullptr);
    EXPECT_EQ(gm->resultPointerDown(), HandPointerDownResult::None);
    // Straight up (along the menu) is a scroll, not a pull.
    in().FingerDown(0, buttonPx);
    host->RunFrames(1);
    in().FingerMove(0, buttonPx + ry::Vec2{2, -60});
    host->RunSeconds(0.15);
    EXPECT_EQ(gm->objectDrag(), nullptr);
    in().FingerUp(0, buttonPx + ry::Vec2{2, -60});
    host->RunFrames(2);
    EXPECT_EQ(LiveEntries(), 0);
}

TEST_F(SandboxDragOutTest, ReleasedInsideTheGroundIsThrownAway) {
    in().FingerDown(0, buttonPx);
    host->RunFrames(1);
    in().FingerMove(0, buttonPx + ry::Vec2{40, 0});
    host->RunSeconds(0.15);
    // The reference turns false once the object is destroyed, which is how the test sees that the
    // item was thrown away; a plain pointer would be left dangling.
    ry::Ref<ry::GameObject> dragged(gm->objectDrag());
    ASSERT_TRUE(dragged);
    in().FingerMove(0, Screen({0, -4.5f}));
    host->RunFrames(1);
    in().FingerUp(0, Screen({0, -4.5f}));
    host->RunFrames(2);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(LiveEntries(), 0);
    EXPECT_EQ(RefusalReason(), "ground");
}

TEST_F(SandboxDragOutTest, ReleasedOffTheMapIsThrownAway) {
    // Moving the camera leaves the button where it is in the window, so the press still uses the
    // same pixels, while the drop point at x 21 comes into view beyond the wall at 18.
    hub->mainCamera->SetPosition({16, 0});  // the view reaches past the right wall
    host->RunFrames(1);
    in().FingerDown(0, buttonPx);
    host->RunFrames(1);
    in().FingerMove(0, buttonPx + ry::Vec2{40, 0});
    host->RunSeconds(0.15);
    ry::Ref<ry::GameObject> dragged(gm->objectDrag());
    ASSERT_TRUE(dragged);
    const ry::Vec2 drop{21, 2};
    in().FingerMove(0, Screen(drop));
    host->RunFrames(1);
    in().FingerUp(0, Screen(drop));
    host->RunFrames(2);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(LiveEntries(), 0);
    EXPECT_EQ(RefusalReason(), GameplayMgr::kRefusedOutsideMap);
}

}  // namespace
}  // namespace game::testing
