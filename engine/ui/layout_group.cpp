/*
 * Computes where the children of a row, column or grid go, and how much room they need.
 * RectTransform::ApplyLayoutIn calls Arrange with the group's own rectangle; Arrange collects the
 * eligible children, works out sizes and offsets from the top-left, and stores them through Place.
 * That only writes layout values, and the caller then turns them into object positions as it walks
 * down. Separately, enabled groups sit in one shared list with a snapshot of their settings, which
 * AnySettingsChanged compares to detect edits to plain fields.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_changes.hpp"

namespace ry {

namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Either side goes negative when the padding exceeds the rectangle; callers have to cope with
// that.
Vec2 Inner(const Rect& r, const Padding& p) { return {r.w - p.left - p.right, r.h - p.top - p.bottom}; }

// Alignment fractions measured from the top-left corner (the direction children are laid out in).
Vec2 FromTopLeft(TextAnchor a) {
    // Anchor fractions count y upwards while children are laid out downwards, so an upper anchor's
    // y of 1 becomes 0 here.
    Vec2 f = AnchorFractions(a);
    return {f.x, 1.0f - f.y};
}

}  // namespace

void LayoutGroup::Refresh() {
    if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->ApplyLayout();
}

// The list holds plain pointers and owns nothing; OnDisable has to take a group out before it goes
// away. Being a function-local static, it is built on first use.
std::vector<LayoutGroup*>& LayoutGroup::Enabled() {
    static std::vector<LayoutGroup*> list;
    return list;
}

void LayoutGroup::OnEnable() {
    Enabled().push_back(this);
    // Edits made while the group was off are covered by the mark below, so the snapshot starts
    // from the current values and they are not reported a second time.
    seen_ = CurrentSettings();
    LayoutChanges::Mark();
}

void LayoutGroup::OnDisable() {
    std::erase(Enabled(), this);
    LayoutChanges::Mark();
}

bool LayoutGroup::AnySettingsChanged() {
    bool changed = false;
    // Goes through the whole list even after finding a change. Stopping early would leave later
    // snapshots stale and cause another report on the next call.
    for (LayoutGroup* g : Enabled()) {
        const Settings now = g->CurrentSettings();
        if (now == g->seen_) continue;
        g->seen_ = now;
        changed = true;
    }
    return changed;
}

// Fills slots 0 to 4 and leaves the rest zero; derived groups continue from slot 5. A setting
// missing from this array can be edited without any new layout being noticed.
LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
    return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)};
}

LayoutGroup::Settings HorizontalOrVerticalLayoutGroup::CurrentSettings() const {
    Settings s = LayoutGroup::CurrentSettings();
    s[5] = spacing;
    s[6] = childControlWidth;
    s[7] = childControlHeight;
    s[8] = childForceExpandWidth;
    s[9] = childForceExpandHeight;
    return s;
}

LayoutGroup::Settings GridLayoutGroup::CurrentSettings() const {
    Settings s = LayoutGroup::CurrentSettings();
    s[5] = cellSize.x;
    s[6] = cellSize.y;
    s[7] = spacing.x;
    s[8] = spacing.y;
    s[9] = static_cast<float>(constraint);
    s[10] = static_cast<float>(constraintCount);
    return s;
}

// The returned list is the group's own buffer, so the next call on the same group overwrites it.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren(RectTransform& self) {
    children_.clear();
    for (const RectTransform::ChildLink& c : self.childLinks())
        if (c.rect && c.object->activeSelf() && !c.rect->ignoreLayout() && !c.rect->IsBeingDestroyed())
            children_.push_back(c.rect);
    return children_;
}

// Both anchors go to the parent's top-left (0, 1), which makes sizeDelta the full size, and y is
// negated because layout units point up. A 100 by 50 child with a centred pivot, placed at (10,
// 20), gets the anchored position (60, -45). SetPlacement does not mark a change, so arranging
// does not itself ask for another layout.
void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) {
    Vec2 pivot = child.pivot();
    child.SetPlacement({0, 1}, {x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)}, size);
}

// --- rows and columns ----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self, const Rect& selfRect) {
    const std::vector<RectTransform*>& children = LayoutChildren(self);
    if (children.empty()) return;
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const Vec2 inner = Inner(selfRect, padding);
    const float n = static_cast<float>(children.size());

    std::vector<Vec2>& sizes = sizes_;
    sizes.clear();
    // Starts with the gaps between children: n children have n - 1 of them.
    float total = spacing * (n - 1);
    for (RectTransform* c : children) {
        // Place gives a child coinciding anchors, so on later passes this size is the one stored
        // by the previous pass.
        Rect r = c->RectIn(selfRect);
        Vec2 s{r.w, r.h};
        // Equal share of the room left after the gaps: 320 wide with spacing 10 and three children
        // gives (320 - 20) / 3 = 100 each. The clamp keeps sizes from going negative when the gaps
        // alone overfill the group.
        if (controlMain && expandMain) Axis(s, main) = std::max(0.0f, (Axis(inner, main) - spacing * (n - 1)) / n);
        if (controlCross && expandCross) Axis(s, cross) = Axis(inner, cross);
        total += Axis(s, main);
        sizes.push_back(s);
    }

    const Vec2 align = FromTopLeft(childAlignment);
    // Negative when the children overflow; a centred row then sticks out equally at both ends.
    const float extra = Axis(inner, main) - total;
    // Force-expanding without controlling sizes spreads the spare room between the
    // children; otherwise the whole row sits where the alignment says.
    const float slotExtra = (expandMain && !controlMain && extra > 0) ? extra / n : 0.0f;
    // With spread slots the row already fills the axis, so it starts at 0 and alignment acts
    // inside each slot. For 320 of room, two children of 100 and spacing 20, extra is 100 and each
    // slot is 150; centred children start at 25 and 195.
    float along = slotExtra > 0 ? 0.0f : extra * Axis(align, main);
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        const float slot = Axis(s, main) + slotExtra;
        const float mainOffset = along + (slot - Axis(s, main)) * Axis(align, main);
        const float crossOffset = (Axis(inner, cross) - Axis(s, cross)) * Axis(align, cross);
        if (vertical_)
            Place(*children[i], padding.left + crossOffset, padding.top + mainOffset, s);
        else
            Place(*children[i], padding.left + mainOffset, padding.top + crossOffset, s);
        along += slot + spacing;
    }
}

// Adds up the children's present sizes along the main axis and takes the largest across it.
// Force-expand is not applied here.
Vec2 HorizontalOrVerticalLayoutGroup::ContentSize(RectTransform& self, const Rect& selfRect) {
    const std::vector<RectTransform*>& children = LayoutChildren(self);
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    Vec2 size;
    for (RectTransform* c : children) {
        Rect r = c->RectIn(selfRect);
        Vec2 s{r.w, r.h};
        Axis(size, main) += Axis(s, main);
        Axis(size, cross) = std::max(Axis(size, cross), Axis(s, cross));
    }
    // The empty check also keeps the unsigned size() - 1 from wrapping around.
    if (!children.empty()) Axis(size, main) += spacing * static_cast<float>(children.size() - 1);
    return size + Vec2{padding.left + padding.right, padding.top + padding.bottom};
}

// --- grid -----------------------------------------------------------------------------------

int GridLayoutGroup::ColumnCount(int childCount, float innerWidth) const {
    // Both counts are raised to at least 1, so the divisions here and in the callers cannot be by
    // zero.
    int n = std::max(childCount, 1);
    int count = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount: return count;
        case Constraint::FixedRowCount: return (n + count - 1) / count;
        case Constraint::Flexible: break;
    }
    float step = cellSize.x + spacing.x;
    // A row of k cells has only k - 1 gaps, so one spacing is added before dividing: width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3. The small addition stops float rounding from
    // losing a column that fits exactly. A step of zero or less puts all children in one row.
    int fit = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step + 1e-4f)) : n;
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::Arrange(RectTransform& self, const Rect& selfRect) {
    const std::vector<RectTransform*>& children = LayoutChildren(self);
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const Vec2 inner = Inner(selfRect, padding);
    const int columns = ColumnCount(n, inner.x);
    // A fixed column count may exceed the number of children; measuring only the occupied columns
    // lets alignment act on what is really there.
    const int usedColumns = std::min(columns, n);
    const int rows = (n + columns - 1) / columns;
    const Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 align = FromTopLeft(childAlignment);
    // The block is aligned as a whole, so a partly filled last row still starts at the block's
    // left edge.
    const Vec2 start{padding.left + (inner.x - block.x) * align.x, padding.top + (inner.y - block.y) * align.y};
    for (int i = 0; i < n; ++i) {
        const int col = i % columns;
        const int row = i / columns;
        Place(*children[static_cast<size_t>(i)], start.x + col * (cellSize.x + spacing.x),
              start.y + row * (cellSize.y + spacing.y), cellSize);
    }
}

Vec2 GridLayoutGroup::ContentSize(RectTransform& self, const Rect& selfRect) {
    const int n = static_cast<int>(LayoutChildren(self).size());
    const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    if (n == 0) return pad;
    // With the Flexible constraint the group's current width decides the columns, and through them
    // the height returned.
    const int columns = std::min(ColumnCount(n, selfRect.w - pad.x), n);
    const int rows = (n + columns - 1) / columns;
    return pad + Vec2{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
}

}  // namespace ry
