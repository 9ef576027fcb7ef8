/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a rect,
 * and the canvas scaling that carries it to the screen. The RectTransformMaths tests use a bare
 * Scene and run no frames, so results have to be right as soon as a setter returns or a value is
 * read. The CanvasScaling tests use the UI fixture and run a frame after each change of screen or
 * object. Local coordinates have y up, while screen coordinates have y down from the top-left
 * corner.
 */
#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.hpp"

namespace ry::test {
namespace {

// The text in what names the failing case, which matters where this is called in a loop.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3) << what;
    EXPECT_NEAR(r.y, y, 1e-3) << what;
    EXPECT_NEAR(r.w, w, 1e-3) << what;
    EXPECT_NEAR(r.h, h, 1e-3) << what;
}

// One row of the table: the layout inputs, then the position and size they must give.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Expected: local position in the parent (origin at the parent's centre) and size.
    Vec2 localPosition, size;
};

TEST(RectTransformMaths, AnchorsPivotAndSizeGivePositionAndRect) {
    // Parent: 400 x 200 with its pivot in the centre -> its rect is (-200,-100)-(200,100).
    const Rect parent{-200, -100, 400, 200};
    // Size is the anchor span times the parent's size, plus the size delta. For "left half" that
    // is 0.5 * 400 + 0 = 200 wide and 200 high; its left-edge pivot then lies at x -200. With both
    // anchors at one point the span is zero and the size delta is the size.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {0, 0}, {50, 20}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {50, 20}, {10, -5}, {50, 20}},
        {"top-left corner, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}, {-195, 95}, {50, 20}},
        {"bottom-right corner, centre pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {200, -100}, {50, 20}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {380, 180}},
        {"stretched, bottom pivot", {0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 0}, {0, -100}, {400, 200}},
        {"top bar, full width", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {0, 100}, {400, 40}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {-200, 0}, {200, 200}},
    };
    Scene scene;
    GameObject* parentObject = scene.CreateObject("parent");
    auto* parentRect = parentObject->AddComponent<RectTransform>();
    // This gives the real parent the same rect as the constant above, so the object's own position
    // can be compared with LocalPositionIn(parent).
    parentRect->SetSizeDelta({400, 200});
    for (const RectCase& c : cases) {
        GameObject* o = scene.CreateObject(c.name, parentObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        EXPECT_NEAR(rt->LocalPositionIn(parent).x, c.localPosition.x, 1e-3) << c.name;
        EXPECT_NEAR(rt->LocalPositionIn(parent).y, c.localPosition.y, 1e-3) << c.name;
        EXPECT_EQ(o->localPosition(), rt->LocalPositionIn(parent)) << c.name << ": the object follows its layout";
        // A rect is measured from its own pivot, so its lower-left corner is minus pivot times
        // size. A 50 x 20 element with a top-left pivot {0, 1} starts at (0, -20).
        ExpectRect(rt->rect(), -c.pivot.x * c.size.x, -c.pivot.y * c.size.y, c.size.x, c.size.y, c.name);
    }
}

TEST(RectTransformMaths, OffsetsMoveOneEdgeAndKeepTheOther) {
    Scene scene;
    GameObject* p = scene.CreateObject("parent");
    p->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    auto* rt = scene.CreateObject("child", p)->AddComponent<RectTransform>();
    // Stretched anchors tie each edge to the parent's matching edge, so the offsets act as insets.
    // Setting the second offset must leave the first as it was.
    rt->Stretch();
    rt->SetOffsetMin({30, 10});
    rt->SetOffsetMax({-20, -40});
    EXPECT_EQ(rt->offsetMin(), (Vec2{30, 10}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-20, -40}));
    // 400 - 30 - 20 = 350 wide and 200 - 10 - 40 = 150 high, around a centre pivot.
    ExpectRect(rt->rect(), -175, -75, 350, 150, "inset");
    // Edges in the parent: left -200+30, right 200-20, bottom -100+10, top 100-40.
    Vec2 centre = rt->gameObject().localPosition();
    // The pivot is midway between the edges, at (5, -15), because the insets are uneven.
    EXPECT_NEAR(centre.x, (-170 + 180) / 2.0f, 1e-3);
    EXPECT_NEAR(centre.y, (-90 + 60) / 2.0f, 1e-3);

    // Axis 0 is the width. The anchors still span the parent's 400, so a width of 100 needs a size
    // delta of -300.
    rt->SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(rt->size().x, 100, 1e-3);
}

TEST(RectTransformMaths, ParentResizeMovesAnchoredChildren) {
    Scene scene;
    GameObject* p = scene.CreateObject("parent");
    auto* parent = p->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
    auto* child = scene.CreateObject("corner", p)->AddComponent<RectTransform>();
    child->SetAnchors({1, 1}, {1, 1});
    child->SetSizeDelta({10, 10});
    // The child is already placed at (200, 100) for the old size. With no setter called on it and
    // no frame run, it has to follow the parent's corner to (300, 150).
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->gameObject().localPosition(), (Vec2{300, 150}));
}

// Adds nothing to the fixture; it groups these tests under their own name.
class CanvasScaling : public UITest {};

// The scale is the screen width over the reference width of 1100, and the canvas height is
// whatever the screen height comes to at that scale: 1080 / (1920 / 1100) = 618.75.
TEST_F(CanvasScaling, ScalesByWidthFromTheReferenceResolution) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {{1100, 600}, 1, {1100, 600}},
        {{2200, 1200}, 2, {1100, 600}},
        {{550, 600}, 0.5f, {1100, 1200}},            // tall screen: more canvas height
        {{1920, 1080}, 1920 / 1100.0f, {1100, 618.75f}},
    };
    // One canvas serves all the cases, so a new screen size has to reach a canvas that was already
    // laid out.
    Canvas* canvas = MakeCanvas("CanvasHome");
    // 200 x 100 pinned to the top-right corner with a 10-unit margin.
    RectTransform* badge = MakeRect(*canvas, "badge", {1, 1}, {-10, -10}, {200, 100});
    // With the pivot in the same corner as the anchor, the position (-10, -10) is exactly the
    // margin.
    badge->SetPivot({1, 1});
    for (const Case& c : cases) {
        SetScreen(c.screen);
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.screen.x;
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2) << c.screen.x;
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2) << c.screen.x;
        Rect r = badge->ScreenRect();
        EXPECT_NEAR(r.x + r.w, c.screen.x - 10 * c.scale, 1e-2) << c.screen.x;
        EXPECT_NEAR(r.y, 10 * c.scale, 1e-2) << c.screen.x << ": screen y grows downwards";
        EXPECT_NEAR(r.w, 200 * c.scale, 1e-2) << c.screen.x;
        EXPECT_NEAR(r.h, 100 * c.scale, 1e-2) << c.screen.x;
        // The top-right corner of the screen. Canvas coordinates start at the bottom left, so it
        // maps to the full canvas size.
        Vec2 p = canvas->ScreenToCanvas({c.screen.x, 0});
        EXPECT_NEAR(p.x, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(p.y, c.canvasSize.y, 1e-2) << "the top of the screen is the top of the canvas";
    }
}

TEST_F(CanvasScaling, RotationAndScaleOfTheObjectApplyAroundThePivot) {
    Canvas* canvas = MakeCanvas("c");
    RectTransform* bar = MakeRect(*canvas, "bar", {0.5f, 0.5f}, {0, 0}, {200, 20});
    bar->gameObject().SetLocalRotation(90);
    bar->gameObject().SetLocalScale({2, 1});
    Frame();
    // The length is scaled first, 200 * 2 = 400, then turned upright. The bar covers x 540 to 560
    // and y 100 to 500 around the unmoved centre (550, 300).
    Rect r = bar->ScreenRect();
    EXPECT_NEAR(r.w, 20, 1e-3);
    EXPECT_NEAR(r.h, 400, 1e-3);
    EXPECT_NEAR(r.Center().x, 550, 1e-3);
    EXPECT_NEAR(r.Center().y, 300, 1e-3);
    EXPECT_TRUE(bar->ContainsScreenPoint({550, 150}));
    // This point would be inside the bar if the rotation were ignored.
    EXPECT_FALSE(bar->ContainsScreenPoint({600, 300}));
}

}  // namespace
}  // namespace ry::test
