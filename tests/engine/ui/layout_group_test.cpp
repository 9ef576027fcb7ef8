/*
 * Checks where vertical, horizontal and grid layout groups put their children and how large they
 * report their content. A test builds one group through MakeGroup, changes settings on the
 * component it returns, and runs a frame so that the layout takes place. The children's rects are
 * then compared in top-left, y-down coordinates, which let the expected numbers be added up
 * directly from padding, cell sizes and spacing.
 */
#include "engine/ui/layout_group.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.hpp"

namespace ry::test {
namespace {

class LayoutTest : public UITest {
protected:
    // A group object of the given size in the middle of a canvas, with children of the given sizes.
    template <class Group>
    Group* MakeGroup(Vec2 size, const std::vector<Vec2>& childSizes) {
        // Call this once per test: children is appended to and not cleared, so a second group's
        // children would get shifted indices.
        Canvas* c = MakeCanvas("c");
        group = MakeRect(*c, "group", {0.5f, 0.5f}, {0, 0}, size, false);
        for (size_t i = 0; i < childSizes.size(); ++i) {
            RectTransform* child = MakeRect(group->gameObject(), "child" + std::to_string(i), {0.5f, 0.5f}, {0, 0},
                                            childSizes[i]);
            child->SetPivot({static_cast<float>(i % 2), 0.5f});  // pivots must not matter
            children.push_back(child);
        }
        return group->gameObject().AddComponent<Group>();
    }
    // Child's top-left corner measured from the group's top-left, y down, and its size.
    Rect Placed(int i) {
        Rect g = group->rect();
        Rect r = children[static_cast<size_t>(i)]->rect();
        Vec2 lp = children[static_cast<size_t>(i)]->gameObject().localPosition();
        // Both rects are relative to their own pivots, so the child's local position joins them.
        // The y axis is flipped by taking the child's top edge from the group's top edge: with the
        // group's top at 250 and the child's at 230, y is 20.
        return {lp.x + r.x - g.x, (g.y + g.h) - (lp.y + r.y + r.h), r.w, r.h};
    }
    void ExpectPlaced(int i, float x, float y, float w, float h) {
        Rect r = Placed(i);
        EXPECT_NEAR(r.x, x, 1e-3) << "child " << i;
        EXPECT_NEAR(r.y, y, 1e-3) << "child " << i;
        EXPECT_NEAR(r.w, w, 1e-3) << "child " << i;
        EXPECT_NEAR(r.h, h, 1e-3) << "child " << i;
    }

    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, VerticalStacksWithPaddingAndSpacing) {
    auto* v = MakeGroup<VerticalLayoutGroup>({300, 500}, {{100, 50}, {120, 60}, {80, 70}});
    v->padding = {10, 10, 20, 20};
    v->spacing = 5;
    Frame();
    ExpectPlaced(0, 10, 20, 100, 50);
    // 75 is the top padding 20, plus the first child's 50 and the spacing 5. The third child
    // follows at 75 + 60 + 5 = 140.
    ExpectPlaced(1, 10, 75, 120, 60);
    ExpectPlaced(2, 10, 140, 80, 70);
    // Width is the widest child plus side padding, 120 + 20. Height is 180 of children, 10 of
    // spacing and 40 of padding.
    EXPECT_EQ(v->ContentSize(*group, group->rect()), (Vec2{140, 230}));

    children[1]->gameObject().SetActive(false);  // inactive children leave no gap
    Frame();
    ExpectPlaced(2, 10, 75, 80, 70);
}

TEST_F(LayoutTest, HorizontalAlignsAndExpands) {
    auto* h = MakeGroup<HorizontalLayoutGroup>({400, 100}, {{50, 40}, {50, 20}});
    h->spacing = 10;
    h->childAlignment = TextAnchor::MiddleCenter;
    Frame();
    // The row is 50 + 10 + 50 = 110 wide, so it starts at (400 - 110) / 2 = 145. Each child is
    // centred vertically by its own height: (100 - 40) / 2 = 30.
    ExpectPlaced(0, 145, 30, 50, 40);
    ExpectPlaced(1, 205, 40, 50, 20);

    h->childAlignment = TextAnchor::LowerRight;
    Frame();
    ExpectPlaced(1, 350, 80, 50, 20);

    h->spacing = 20;
    h->childControlWidth = h->childForceExpandWidth = true;
    h->childControlHeight = h->childForceExpandHeight = true;
    Frame();
    // The group now sets the sizes: (400 - 20) / 2 = 190 each, over the full height. No space is
    // left over for the alignment to act on.
    ExpectPlaced(0, 0, 0, 190, 100);
    ExpectPlaced(1, 210, 0, 190, 100);
}

TEST_F(LayoutTest, GridFillsRowsByColumnCount) {
    auto* g = MakeGroup<GridLayoutGroup>({400, 400}, std::vector<Vec2>(7, Vec2{10, 10}));
    g->cellSize = {100, 80};
    g->spacing = {10, 5};
    g->padding.left = 5;
    g->padding.top = 5;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    Frame();
    // Child 4 is in column 1 of row 1, at x 5 + 110 and y 5 + 85. The cell size replaces the
    // children's own 10 x 10.
    for (int i = 0; i < 7; ++i) ExpectPlaced(i, 5 + 110.0f * (i % 3), 5 + 85.0f * (i / 3), 100, 80);
    // Seven cells in three columns need three rows: 5 + 300 + 20 wide and 5 + 240 + 10 high.
    EXPECT_EQ(g->ContentSize(*group, group->rect()), (Vec2{325, 255}));

    // Flexible: as many columns as fit in the inner width.
    g->constraint = GridLayoutGroup::Constraint::Flexible;
    g->padding = {};
    g->spacing = {10, 0};
    group->SetSizeDelta({320, 400});  // exactly 3 cells and 2 gaps
    Frame();
    ExpectPlaced(3, 0, 80, 100, 80);
    group->SetSizeDelta({319, 400});
    Frame();
    // One unit less and the third column no longer fits, so child 2 starts the second row.
    ExpectPlaced(2, 0, 80, 100, 80);
}

}  // namespace
}  // namespace ry::test
