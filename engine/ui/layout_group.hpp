#pragma once
// Layout groups place their active children (those with a RectTransform and
// not ignoreLayout) in a row, a column or a grid, inside the group's rectangle
// less its padding. Children are pinned to the group's top-left corner, so the
// arrangement reads top to bottom, left to right.
//
// The settings are plain fields; the UI system notices an edit at the next
// frame and lays the canvases out again.

#include <array>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/alignment.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ry {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children of `self`, whose rectangle is `selfRect`.
    virtual void Arrange(RectTransform& self, const Rect& selfRect) = 0;
    // Width and height the children need, padding included.
    virtual Vec2 ContentSize(RectTransform& self, const Rect& selfRect) = 0;

    // Lays out the group's object now (normally done by the UI system when something changed).
    void Refresh();

    // True when a setting of an enabled group changed since the last call (each
    // change is reported once).
    static bool AnySettingsChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;
    // The settings as numbers, to notice edits of the fields.
    using Settings = std::array<float, 12>;
    virtual Settings CurrentSettings() const;
    // The children Arrange places, in order, in a list the group keeps (no
    // allocation once it is big enough).
    const std::vector<RectTransform*>& LayoutChildren(RectTransform& self);
    // Puts `child` with its top-left corner at (x, y) from the group's top-left, size (w, h).
    static void Place(RectTransform& child, float x, float y, Vec2 size);

private:
    static std::vector<LayoutGroup*>& Enabled();

    std::vector<RectTransform*> children_;
    Settings seen_{};
};

// A row (Horizontal) or a column (Vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Set the children's size on an axis: to an equal share (main axis) or the full
    // inner size (cross axis) when also force-expanding, else their own size.
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Spread the children over the whole main axis / stretch over the cross axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(RectTransform& self, const Rect& selfRect) override;
    Vec2 ContentSize(RectTransform& self, const Rect& selfRect) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    Settings CurrentSettings() const override;

private:
    bool vertical_;
    std::vector<Vec2> sizes_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(RectTransform& self, const Rect& selfRect) override;
    Vec2 ContentSize(RectTransform& self, const Rect& selfRect) override;

    // Columns used for `childCount` children in a group this wide (inner width).
    int ColumnCount(int childCount, float innerWidth) const;

protected:
    Settings CurrentSettings() const override;
};

}  // namespace ry
