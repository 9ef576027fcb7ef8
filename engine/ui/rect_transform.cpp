/*
 * Turns anchors, pivot, anchored position and size into rectangles and GameObject positions.
 * Setters store values and call Changed, which marks the layout as dirty and lays out this subtree
 * at once. ApplyLayout finds the parent's rectangle by recursing upwards, then ApplyLayoutIn hands
 * each rectangle down, so the walk does not recompute ancestors. Lookups of parent, children and
 * own components are cached and checked against the objects' stamps. The screen queries map the
 * local rectangle through the world pose and the Canvas conversions.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_changes.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"

namespace ry {

void RectTransform::Changed() {
    LayoutChanges::Mark();  // a layout group above may place its children anew
    // Only this element and its descendants are laid out here; a group on the parent is not run
    // again, which is why the mark is needed.
    ApplyLayout();
}

void RectTransform::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    // Positions stay as they are until the next layout pass.
    LayoutChanges::Mark();
}

void RectTransform::OnEnable() {
    LayoutChanges::Mark();
    // ApplyLayout skips inactive objects, so values edited in the meantime take effect here.
    ApplyLayout();
}

void RectTransform::OnDisable() { LayoutChanges::Mark(); }

void RectTransform::OnDestroy() { LayoutChanges::Mark(); }

void RectTransform::OnHierarchyPlaceChanged() {
    // Forces ParentRectTransform to search again under the new parent.
    parentObject_ = nullptr;
    LayoutChanges::Mark();
}

// These setters leave the other values alone, so changing anchors or pivot can move or resize the
// element.
void RectTransform::SetAnchorMin(Vec2 a) { anchorMin_ = a; Changed(); }
void RectTransform::SetAnchorMax(Vec2 a) { anchorMax_ = a; Changed(); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; Changed(); }
void RectTransform::SetPivot(Vec2 p) { pivot_ = p; Changed(); }
void RectTransform::SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; Changed(); }
void RectTransform::SetSizeDelta(Vec2 s) { sizeDelta_ = s; Changed(); }

void RectTransform::SetOffsetMin(Vec2 o) {
    // Move the min edge only: the max edge stays where it is.
    Vec2 max = offsetMax();
    sizeDelta_ = max - o;
    // Solves offsetMin = position - size * pivot for the position. On one axis with edges 0 and
    // 100 and pivot 0.5, moving the min edge to 20 gives size 80 and position 60.
    anchoredPosition_ = o + Scale(sizeDelta_, pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 o) {
    Vec2 min = offsetMin();
    // Mirror case: the min edge is read before anything is written and stays put.
    sizeDelta_ = o - min;
    anchoredPosition_ = min + Scale(sizeDelta_, pivot_);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = ParentRect();
    // The part of the size that comes from the anchors. With anchors 0 to 1 in a parent 300 wide,
    // asking for 200 stores a sizeDelta of -100; the result follows the parent if that is resized
    // later.
    float span = axis == 0 ? (anchorMax_.x - anchorMin_.x) * p.w : (anchorMax_.y - anchorMin_.y) * p.h;
    (axis == 0 ? sizeDelta_.x : sizeDelta_.y) = size - span;
    Changed();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_ = Scale(sizeDelta_, pivot_);
    Changed();
}

RectTransform* RectTransform::ParentRectTransform() const {
    GameObject* p = gameObject().parent();
    if (!p) return nullptr;
    // The order matters: the cached pointer is only dereferenced once the parent and its component
    // stamp are known to match. A null result is cached as well.
    if (p != parentObject_ || p->componentsStamp() != parentStamp_ ||
        (parentRect_ && parentRect_->IsBeingDestroyed())) {
        parentObject_ = p;
        parentStamp_ = p->componentsStamp();
        parentRect_ = p->GetComponent<RectTransform>();
    }
    return parentRect_;
}

const std::vector<RectTransform::ChildLink>& RectTransform::childLinks() const {
    const GameObject& go = gameObject();
    // The flag covers the first call, when the initial stamp of 0 might happen to match the
    // object's.
    if (!childrenKnown_ || childrenStamp_ != go.childrenStamp()) {
        children_.clear();  // keeps its capacity: a relink allocates only when the list grows
        for (int i = 0; i < go.childCount(); ++i) children_.push_back({go.child(i), nullptr, 0});
        childrenStamp_ = go.childrenStamp();
        childrenKnown_ = true;
    }
    // Runs even when the list was not rebuilt, because a child can gain or lose a RectTransform
    // without the set of children changing.
    for (ChildLink& link : children_) {
        // Stamps start above zero once an object has components; a child without
        // any has nothing to find.
        if (link.componentsStamp == link.object->componentsStamp() && link.componentsStamp != 0) continue;
        link.componentsStamp = link.object->componentsStamp();
        link.rect = link.object->GetComponent<RectTransform>();
    }
    return children_;
}

const RectTransform::OwnComponents& RectTransform::OwnLinks() const {
    const GameObject& go = gameObject();
    if (own_.stamp == go.componentsStamp()) return own_;
    own_.stamp = go.componentsStamp();
    own_.groups.clear();
    own_.graphics.clear();
    own_.mask = nullptr;
    for (int i = 0; i < go.componentCount(); ++i) {
        Component* c = go.componentAt(i);
        if (auto* group = dynamic_cast<LayoutGroup*>(c)) own_.groups.push_back(group);
        if (auto* graphic = dynamic_cast<Graphic*>(c)) own_.graphics.push_back(graphic);
        // The first mask wins if there are several.
        if (auto* mask = dynamic_cast<RectMask2D*>(c); mask && !own_.mask) own_.mask = mask;
    }
    return own_;
}

// Recurses through rect() up to the first ancestor without a RectTransform parent.
Rect RectTransform::ParentRect() const {
    RectTransform* p = ParentRectTransform();
    return p ? p->rect() : Rect{};
}

// Size is the anchor span plus sizeDelta: anchors 0.25 to 0.75 in a parent 400 wide with sizeDelta
// 20 give 220, and a pivot of 0.5 puts x at -110. A size driven by the canvas replaces this.
// Nothing clamps a negative result.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vec2 size = drivenByCanvas_ ? drivenSize_
                                : Scale(anchorMax_ - anchorMin_, Vec2{parentRect.w, parentRect.h}) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    Vec2 parentSize{parentRect.w, parentRect.h};
    Vec2 anchorPoint = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
    // Min() is the parent's lower-left corner relative to its pivot, which is the origin of the
    // child's local position.
    return parentRect.Min() + Scale(anchorPoint, parentSize) + anchoredPosition_;
}

void RectTransform::ApplyLayout() {
    if (!gameObject().activeInHierarchy()) return;  // applied again when it becomes active
    RectTransform* p = ParentRectTransform();
    if (p)
        ApplyLayoutIn(p->rect(), true);
    else
        ApplyLayoutIn(Rect{}, false);
}

void RectTransform::ApplyLayoutIn(const Rect& parentRect, bool hasParentRect) {
    GameObject& go = gameObject();
    // Without a parent rectangle, or when the canvas drives the element, the object's position is
    // left untouched.
    if (hasParentRect && !drivenByCanvas_) {
        Vec2 local = LocalPositionIn(parentRect);
        if (go.localPosition() != local) go.SetLocalPosition(local);
    }
    Rect mine = RectIn(parentRect);
    // Groups run before the children are visited, because Arrange writes the placement values that
    // the loop below turns into positions. If several groups are active, the last one's placement
    // stands.
    for (LayoutGroup* group : layoutGroups())
        if (group->IsActiveAndEnabled() && !group->IsBeingDestroyed()) group->Arrange(*this, mine);
    for (const ChildLink& c : childLinks())
        if (c.rect && c.object->activeSelf() && !c.rect->IsBeingDestroyed()) c.rect->ApplyLayoutIn(mine, true);
}

// Keeps climbing after a match, so the outermost canvas wins, this object's own included.
Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Rect r = rect();
    const Pose& pose = gameObject().worldPose();
    Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = Canvas::WorldToScreen(pose.TransformPoint(local[i]));
}

Rect RectTransform::ScreenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    Bounds b;
    // Rotation can make any corner the extreme one, so all four are taken in.
    for (Vec2 p : c) b.Encapsulate(p);
    return {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    const Pose& pose = gameObject().worldPose();
    // A zero scale cannot be inverted; `local` is then left unwritten.
    if (pose.scale.x == 0 || pose.scale.y == 0) return false;
    local = pose.InverseTransformPoint(Canvas::ScreenToWorld(screen));
    return true;
}

// Testing in local space takes rotation and scale into account. Masks on ancestors are not
// considered.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace ry
