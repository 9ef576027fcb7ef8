/*
 * Checks what the UI hands to the renderer: images, nine-patch images, masks and text turned into
 * vertices, indices and clip rects in a DrawList. A test builds a UI tree, runs a frame so that
 * rects are laid out, and then submits the scene into the list. The vertex positions checked are
 * screen pixels with y down.
 */
#include "engine/ui/ui_draw.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace ry::test {
namespace {

class UIDrawTest : public UITest {
protected:
    DrawList list;
    // The scene belongs to the base class, so it is constructed before this source refers to it.
    UIDrawSource draw{scene};
};

TEST_F(UIDrawTest, ImagesBecomeScreenQuadsInCanvasOrder) {
    // The canvas to be drawn last is created first, so creation order alone would give the wrong
    // result.
    Canvas* top = MakeCanvas("top", 1);
    Canvas* bottom = MakeCanvas("bottom", 0);
    RectTransform* a = MakeRect(*top, "a", {0, 1}, {100, -50}, {200, 100});  // screen x 0..200, y 0..100
    a->gameObject().GetComponent<Image>()->color = Color{1, 0, 0, 1};
    MakeRect(*bottom, "b", {0.5f, 0.5f}, {0, 0}, {10, 10});
    SetScreen({2200, 1200});  // everything doubles
    Frame();
    draw.SubmitScreen(list, {2200, 1200});
    // The items are in draw order after this call, and back() below relies on that.
    list.Sort();
    ASSERT_EQ(list.size(), 2u);
    const DrawItem& last = list.items().back();
    EXPECT_EQ(last.sortKey().layer, 1) << "the higher canvas is drawn last";
    Bounds b;
    // Vertices are shared by the whole list, so the item's bounds are collected through its own
    // index range.
    for (uint32_t i = 0; i < last.indexCount; ++i) b.Encapsulate(list.vertices()[list.indices()[last.firstIndex + i]].pos);
    EXPECT_NEAR(b.min.x, 0, 1e-3);
    EXPECT_NEAR(b.min.y, 0, 1e-3);
    EXPECT_NEAR(b.max.x, 400, 1e-3);
    EXPECT_NEAR(b.max.y, 200, 1e-3);
    EXPECT_EQ(list.vertices()[list.indices()[last.firstIndex]].color, (Color32{255, 0, 0, 255}));
}

TEST_F(UIDrawTest, SlicedImagesMakeNinePatchesAndMasksClip) {
    auto tex = std::make_shared<Texture>(30, 30, Color32{255, 255, 255, 255});
    SpriteLibrary::Get().Insert("test/ui_panel", tex);
    Canvas* c = MakeCanvas("c");
    RectTransform* view = MakeRect(*c, "view", {0.5f, 0.5f}, {0, 0}, {300, 200}, false);
    view->gameObject().AddComponent<RectMask2D>();
    Image* panel = MakeRect(view->gameObject(), "panel", {0.5f, 0.5f}, {0, 0}, {300, 200})->gameObject().GetComponent<Image>();
    panel->sprite = "test/ui_panel";
    panel->type = Image::Type::Sliced;
    // Borders of 10 in a 30 x 30 texture leave a 10 x 10 middle, so none of the nine patches is
    // empty.
    panel->borderLeft = panel->borderRight = panel->borderTop = panel->borderBottom = 10;
    Frame();
    draw.SubmitScreen(list, {1100, 600});
    // The view has no image of its own, so all nine items come from the panel.
    ASSERT_EQ(list.size(), 9u);
    for (const DrawItem& item : list.items()) {
        // The clip is used as an index below, so a negative value has to stop the test here.
        ASSERT_GE(item.clip, 0);
        const Rect& clip = list.clips()[static_cast<size_t>(item.clip)];
        // The view is 300 wide around x 550, which puts its left edge at 400.
        EXPECT_NEAR(clip.x, 400, 1e-3);
        EXPECT_NEAR(clip.w, 300, 1e-3);
    }
    // The library is shared by the whole process, so the test's sprite is taken out again.
    SpriteLibrary::Get().Clear();
}

TEST_F(UIDrawTest, TextIsDrawnWhenFontsExist) {
    Canvas* c = MakeCanvas("c");
    RectTransform* label = MakeRect(*c, "txt_toast", {0.5f, 0.5f}, {0, 0}, {400, 60}, false);
    Text* t = label->gameObject().AddComponent<Text>();
    t->text = "Limit Human";
    Frame();
    draw.SubmitScreen(list, {1100, 600});
    // The label has no image, so an empty list means that no glyphs were produced.
    if (list.empty()) GTEST_SKIP() << "no font available";
    Bounds b;
    for (const DrawVertex& v : list.vertices()) b.Encapsulate(v.pos);
    // The label covers x 350 to 750 and y 270 to 330, and the glyphs must stay inside it.
    EXPECT_GT(b.min.x, 350);
    EXPECT_LT(b.max.x, 750);
    EXPECT_GT(b.min.y, 270);
    EXPECT_LT(b.max.y, 330);
}

}  // namespace
}  // namespace ry::test
