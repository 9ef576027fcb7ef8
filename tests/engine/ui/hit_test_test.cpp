/*
 * Builds small canvas hierarchies and checks which object, if any, a screen point or a touch lands
 * on. Each test lays out its rectangles, runs Frame() and only then queries through Raycast or
 * IsPointerOverUI. Screen points count y downwards from the top, while rectangle offsets count it
 * upwards, so an offset of (100, -100) from the top left corner is the point (100, 100).
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace ry::test {
namespace {

class HitTest : public UITest {};

const char* NameAt(UISystem& ui, Vec2 p) {
    GameObject* o = ui.Raycast(p);
    return o ? o->name().c_str() : "none";
}

TEST_F(HitTest, LaterSiblingsChildrenAndHigherCanvasesAreOnTop) {
    Canvas* back = MakeCanvas("back", 0);
    Canvas* front = MakeCanvas("front", 5);
    Canvas* middle = MakeCanvas("middle", 2);
    // Screen 1100 x 600, scale 1: a full-screen panel in "back" with two children.
    RectTransform* panel = MakeRect(*back, "panel", {0.5f, 0.5f}, {0, 0}, {1100, 600});
    MakeRect(panel->gameObject(), "first", {0.5f, 0.5f}, {-100, 0}, {300, 100});
    MakeRect(panel->gameObject(), "second", {0.5f, 0.5f}, {100, 0}, {300, 100});  // overlaps first in x -50..50
    MakeRect(*middle, "popup", {0, 1}, {100, -100}, {100, 100});                   // centred at (100, 100)
    MakeRect(*front, "toast", {0, 1}, {120, -100}, {60, 60});
    Frame();

    // The children are centred at x 450 and 650 and are 300 wide, so they span 300..600 and
    // 500..800. 550 lies in both, 420 only in the first.
    EXPECT_STREQ(NameAt(ui, {550, 300}), "second") << "the later sibling is drawn over the earlier one";
    EXPECT_STREQ(NameAt(ui, {420, 300}), "first");
    EXPECT_STREQ(NameAt(ui, {800, 100}), "panel") << "a parent under no child";
    // The popup spans x 50..150 and the toast 90..150, so 70 touches only the popup and 120
    // touches both.
    EXPECT_STREQ(NameAt(ui, {70, 100}), "popup");
    EXPECT_STREQ(NameAt(ui, {120, 100}), "toast") << "highest sort order first";

    front->sortOrder = -1;  // now under everything
    // No Frame() runs in between: a changed sort order must count at the next query.
    EXPECT_STREQ(NameAt(ui, {120, 100}), "popup");

    // Equal sort orders: the canvas later in the hierarchy is on top.
    front->sortOrder = 2;
    EXPECT_STREQ(NameAt(ui, {120, 100}), "popup") << "\"middle\" was created after \"front\"";
    front->gameObject().SetAsLastSibling();
    EXPECT_STREQ(NameAt(ui, {120, 100}), "toast");
}

TEST_F(HitTest, InactiveNonTargetsAndMaskedElementsAreSkipped) {
    Canvas* canvas = MakeCanvas("c");
    // Four rectangles share this place, and the later ones would win if they counted. Each is
    // skipped for its own reason: a text that is no raycast target, an inactive object and a
    // disabled image.
    RectTransform* bottom = MakeRect(*canvas, "bottom", {0.5f, 0.5f}, {0, 0}, {200, 200});
    RectTransform* label = MakeRect(*canvas, "label", {0.5f, 0.5f}, {0, 0}, {200, 200}, false);
    label->gameObject().AddComponent<Text>()->raycastTarget = false;
    RectTransform* hidden = MakeRect(*canvas, "hidden", {0.5f, 0.5f}, {0, 0}, {200, 200});
    hidden->gameObject().SetActive(false);
    RectTransform* disabled = MakeRect(*canvas, "disabledImage", {0.5f, 0.5f}, {0, 0}, {200, 200});
    disabled->gameObject().GetComponent<Image>()->SetEnabled(false);
    // A masked viewport whose content pokes out below it.
    RectTransform* view = MakeRect(*canvas, "view", {0, 1}, {100, -100}, {200, 200}, false);
    view->gameObject().AddComponent<RectMask2D>();
    // The view covers y 0..200 and the item, centred 150 lower, covers 150..350. Both points below
    // are inside the item, but 260 is past the edge of the mask.
    MakeRect(view->gameObject(), "item", {0.5f, 0.5f}, {0, -150}, {100, 200});
    Frame();

    EXPECT_STREQ(NameAt(ui, {550, 300}), "bottom");
    EXPECT_STREQ(NameAt(ui, {100, 150}), "item") << "inside the mask";
    EXPECT_STREQ(NameAt(ui, {100, 260}), "none") << "outside the mask the item cannot be touched";
    (void)bottom;
}

TEST_F(HitTest, OverUITestIsPerTouch) {
    Canvas* canvas = MakeCanvas("c");
    MakeRect(*canvas, "menu", {0, 0.5f}, {100, 0}, {200, 600});  // left strip x 0..200
    Frame();
    inject.FingerDown(0, {50, 300});
    inject.NextFrame();
    // The second finger goes down after NextFrame, so the next Frame() still sees one touch and
    // index 1 has nothing behind it. That must give false, not an error.
    inject.FingerDown(1, {700, 300});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    EXPECT_FALSE(ui.IsPointerOverUI(1)) << "no such touch";
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_TRUE(ui.IsPointerOverUI(0));
    // The second touch exists now, but x 700 is outside the strip, so each index is judged by its
    // own position.
    EXPECT_FALSE(ui.IsPointerOverUI(1));
    inject.FingerMove(0, {600, 300});  // the first finger slides off the menu
    Frame();
    EXPECT_FALSE(ui.IsPointerOverUI(0));
}

}  // namespace
}  // namespace ry::test
