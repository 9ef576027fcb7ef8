#pragma once
// Layout rectangle of a screen UI element, relative to its parent's rectangle.
//
// Units are canvas units (reference pixels, y up). The anchors are fractions of
// the parent rectangle; anchoredPosition places this element's pivot relative to
// the anchor point (the anchors blended by the pivot); sizeDelta is what the size
// adds to the anchor span. offsetMin/offsetMax are the same edges seen from the
// anchors' corners.
//
// The element's GameObject local position is derived from these values (the pivot
// lands on the object's origin), so move UI through anchoredPosition; local scale
// and rotation are the GameObject's own and apply around the pivot. Sibling order
// is draw order.

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace ry {

class Canvas;
class Graphic;
class LayoutGroup;
class RectMask2D;

class RectTransform final : public Component {
public:
    RectTransform() = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 offsetMin() const { return anchoredPosition_ - Scale(sizeDelta_, pivot_); }
    Vec2 offsetMax() const { return anchoredPosition_ + Scale(sizeDelta_, Vec2{1, 1} - pivot_); }

    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetOffsetMin(Vec2 o);
    void SetOffsetMax(Vec2 o);
    // Width/height on one axis (0 = x, 1 = y) whatever the anchors: adjusts sizeDelta.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Fill the parent: anchors (0,0)-(1,1), zero offsets.
    void Stretch();

    // Kept out of layout groups (but still positioned by its own values).
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

    // --- results ---------------------------------------------------------------
    // Parent's rectangle in the parent's local space (origin at the parent's pivot);
    // a zero rectangle at the origin when the parent is no UI element.
    Rect ParentRect() const;
    // This element's rectangle in its own local space (origin at the pivot).
    Rect rect() const { return RectIn(ParentRect()); }
    Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
    // The local position the GameObject gets for the given parent rectangle.
    Vec2 LocalPositionIn(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;

    // Corners on the screen in pixels, y down: bottom-left, top-left, top-right,
    // bottom-right (of the element; "bottom" in its own frame).
    void GetScreenCorners(Vec2 out[4]) const;
    // Axis-aligned bounds of the corners, screen pixels, y down.
    Rect ScreenRect() const;
    // Screen pixel (y down) -> this element's local space; false when there is no canvas.
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The root canvas this element is drawn by (nullptr when none).
    Canvas* RootCanvas() const;
    RectTransform* ParentRectTransform() const;

    // Writes the GameObject local position from the layout values, for this element
    // and its whole subtree (layout groups arrange their children first).
    void ApplyLayout();

    // --- neighbours, for the UI system's walks ---------------------------------------
    // Found once and kept until the object's children or components change, so
    // a layout pass or a touch test searches nothing.
    struct ChildLink {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // null for a child that is no UI element
        uint64_t componentsStamp = 0;   // of the child, when `rect` was looked up
    };
    // Every child in sibling order, active or not.
    const std::vector<ChildLink>& childLinks() const;
    // This object's layout groups, graphics and mask (also ones switched off).
    const std::vector<LayoutGroup*>& layoutGroups() const { return OwnLinks().groups; }
    const std::vector<Graphic*>& graphics() const { return OwnLinks().graphics; }
    RectMask2D* mask() const { return OwnLinks().mask; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnHierarchyPlaceChanged() override;

private:
    friend class Canvas;
    friend class LayoutGroup;
    // Layout groups place children without re-running layout for each one.
    void SetPlacement(Vec2 anchor, Vec2 anchoredPosition, Vec2 sizeDelta) {
        anchorMin_ = anchorMax_ = anchor;
        anchoredPosition_ = anchoredPosition;
        sizeDelta_ = sizeDelta;
    }
    void ApplyLayoutIn(const Rect& parentRect, bool hasParentRect);
    void Changed();

    struct OwnComponents {
        uint64_t stamp = 0;  // the object's componentsStamp they were found at (0: not yet)
        std::vector<LayoutGroup*> groups;
        std::vector<Graphic*> graphics;
        RectMask2D* mask = nullptr;
    };
    const OwnComponents& OwnLinks() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    bool ignoreLayout_ = false;
    // Root canvases size themselves from the screen.
    bool drivenByCanvas_ = false;
    Vec2 drivenSize_;

    // Caches of the neighbour lookups (see childLinks).
    mutable GameObject* parentObject_ = nullptr;
    mutable uint64_t parentStamp_ = 0;
    mutable RectTransform* parentRect_ = nullptr;
    mutable uint64_t childrenStamp_ = 0;
    mutable bool childrenKnown_ = false;
    mutable std::vector<ChildLink> children_;
    mutable OwnComponents own_;
};

}  // namespace ry
