// The UI is laid out only in frames after something that moves elements
// changed, every kind of such change is noticed, and neither a layout pass nor
// a frame of touch tests allocates (this test binary counts every allocation).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/counting_allocator.hpp"

namespace ry::test {
namespace {

class LayoutChangesTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Build();
    }
    // A 300-wide row of three 100 x 50 cells in the middle of the screen.
    void Build() {
        SetScreen({1100, 600});
        canvas = MakeCanvas("c");
        row = MakeRect(*canvas, "row", {0.5f, 0.5f}, {0, 0}, {300, 50}, false);
        group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        for (const char* name : {"a", "b", "c"}) MakeRect(row->gameObject(), name, {0.5f, 0.5f}, {0, 0}, {100, 50});
        outside = MakeRect(*canvas, "outside", {0, 0}, {60, 60}, {100, 50});
        Frame();
    }
    // Left edge of a child of the row, from the row's left edge.
    float LeftOf(const char* name) const {
        GameObject* o = row->gameObject().FindChild(name);
        if (!o) return -1;
        auto* rt = o->GetComponent<RectTransform>();
        return o->localPosition().x + rt->rect().x - row->rect().x;
    }

    Canvas* canvas = nullptr;
    RectTransform* row = nullptr;
    RectTransform* outside = nullptr;
    HorizontalLayoutGroup* group = nullptr;
};

TEST_F(LayoutChangesTest, FramesWithNothingChangedLayNothingOut) {
    const uint64_t passes = ui.layoutPasses();
    Frame(10);
    EXPECT_EQ(ui.layoutPasses(), passes);
    // A finger held on the screen is tested against the UI every frame: still no layout.
    inject.FingerDown(0, {550, 300});
    Frame(10);
    EXPECT_EQ(ui.layoutPasses(), passes);
    inject.FingerUp(0, {550, 300});
    Frame(2);
    EXPECT_EQ(ui.layoutPasses(), passes);

    // One change: one pass, in the frame after it.
    row->SetSizeDelta({400, 50});
    Frame(5);
    EXPECT_EQ(ui.layoutPasses(), passes + 1);
}

TEST_F(LayoutChangesTest, EveryKindOfChangeIsLaidOut) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    // The fixture is built again for every case: look the objects up at the time.
    auto child = [&](const char* name) { return row->gameObject().FindChild(name); };
    const Case cases[] = {
        {"a group setting", [&] { group->spacing = 20; },
         [&] { EXPECT_FLOAT_EQ(LeftOf("b"), 120); }},
        {"a child's size", [&] { child("a")->GetComponent<RectTransform>()->SetSizeDelta({150, 50}); },
         [&] { EXPECT_FLOAT_EQ(LeftOf("b"), 150); }},
        {"a child switched off", [&] { child("a")->SetActive(false); },
         [&] { EXPECT_FLOAT_EQ(LeftOf("b"), 0); }},
        {"a new place among siblings", [&] { child("c")->SetAsFirstSibling(); },
         [&] { EXPECT_FLOAT_EQ(LeftOf("c"), 0); EXPECT_FLOAT_EQ(LeftOf("a"), 100); }},
        {"a child kept out of the layout",
         [&] { child("a")->GetComponent<RectTransform>()->SetIgnoreLayout(true); },
         [&] { EXPECT_FLOAT_EQ(LeftOf("b"), 0); }},
        {"an element moved into the group", [&] { outside->gameObject().SetParent(&row->gameObject(), false); },
         [&] { EXPECT_FLOAT_EQ(LeftOf("outside"), 300); }},
        {"a child created", [&] { MakeRect(row->gameObject(), "d", {0.5f, 0.5f}, {0, 0}, {100, 50}); },
         [&] { EXPECT_FLOAT_EQ(LeftOf("d"), 300); }},
        {"a child destroyed", [&] { child("a")->Destroy(); },
         [&] { EXPECT_FLOAT_EQ(LeftOf("b"), 0); }},
        {"the screen size", [&] { input.SetScreenSize({2200, 1200}); },
         [&] { EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2); }},
        {"the reference resolution", [&] { canvas->referenceResolution = {550, 300}; },
         [&] { EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.DestroyAll();
        Build();
        const uint64_t passes = ui.layoutPasses();
        c.change();
        Frame(2);  // destroys finish at the end of the first frame
        EXPECT_GT(ui.layoutPasses(), passes);
        c.check();
    }
}

TEST_F(LayoutChangesTest, SortOrderAndHierarchyReorderTheCanvases) {
    Canvas* front = MakeCanvas("front", 5);
    EXPECT_EQ(Canvas::DrawOrder(scene).back(), front);
    front->sortOrder = -1;
    EXPECT_EQ(Canvas::DrawOrder(scene).front(), front);
    front->sortOrder = 0;  // ties go by hierarchy order
    EXPECT_EQ(Canvas::DrawOrder(scene).back(), front);
    front->gameObject().SetAsFirstSibling();
    EXPECT_EQ(Canvas::DrawOrder(scene).front(), front);
    front->gameObject().SetActive(false);
    EXPECT_EQ(Canvas::DrawOrder(scene).size(), 1u);
}

TEST_F(LayoutChangesTest, LayoutPassesAndTouchTestsAllocateNothing) {
    // Every group kind, a mask and an element nested in a plain object.
    RectTransform* column = MakeRect(*canvas, "column", {0.5f, 0.5f}, {0, 200}, {100, 200}, false);
    column->gameObject().AddComponent<VerticalLayoutGroup>();
    column->gameObject().AddComponent<RectMask2D>();
    RectTransform* grid = MakeRect(*canvas, "grid", {0.5f, 0.5f}, {0, -200}, {300, 100}, false);
    grid->gameObject().AddComponent<GridLayoutGroup>()->cellSize = {40, 40};
    for (int i = 0; i < 8; ++i) {
        MakeRect(column->gameObject(), "cell" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {100, 40});
        MakeRect(grid->gameObject(), "tile" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {10, 10});
    }
    GameObject* plain = scene.CreateObject("plain", &canvas->gameObject());
    MakeRect(*plain, "nested", {0.5f, 0.5f}, {0, 0}, {50, 50});
    inject.FingerDown(0, {550, 100});
    Frame(3);

    const size_t before = counting_allocator::Count();
    for (int i = 0; i < 20; ++i) {
        ui.LayoutAll();
        group->spacing = static_cast<float>(i % 2);  // a real change every frame
        Frame();
    }
    EXPECT_EQ(counting_allocator::Count() - before, 0u);
    inject.FingerUp(0, {550, 100});
}

}  // namespace
}  // namespace ry::test
