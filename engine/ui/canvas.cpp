/*
 * Fits root canvases to the screen and keeps one cached draw order of them. Enabling or disabling
 * a canvas edits a shared list and, like a move in the hierarchy, bumps a shared version that
 * DrawOrder compares with its cache before sorting again. Layout derives a root canvas's size and
 * transform from the static screen size, hands over to its RectTransform, and records its inputs
 * so that NeedsLayout can detect a change.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/layout_changes.hpp"
#include "engine/ui/rect_transform.hpp"

namespace ry {

namespace {

// Sibling indices from the scene root down to the object: orders objects like a
// depth-first walk of the hierarchy.
std::vector<int> HierarchyPath(const GameObject& o) {
    std::vector<int> path;
    const GameObject* top = &o;
    for (const GameObject* p = &o; p; p = p->parent()) {
        top = p;
        if (p->parent()) path.push_back(p->GetSiblingIndex());
    }
    const Scene& scene = o.scene();
    for (int i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i) == top) path.push_back(i);
    // The indices were gathered from the object upwards; comparing paths needs the root index
    // first.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Canvas*>& Canvas::Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

void Canvas::SetScreenSize(Vec2 pixels) {
    // A zero or negative size is ignored, which keeps the last usable one and avoids a zero scale
    // factor.
    if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

void Canvas::Awake() {
    rect_ = gameObject().GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
    ++setVersion_;
    LayoutChanges::Mark();
    Layout();
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
    ++setVersion_;
    LayoutChanges::Mark();
}

void Canvas::OnHierarchyPlaceChanged() { ++setVersion_; }

bool Canvas::IsRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Vec2 Canvas::size() const { return rect_ ? rect_->size() : Vec2{}; }

void Canvas::Layout() {
    if (!rect_) return;
    if (!IsRootCanvas()) {
        rect_->drivenByCanvas_ = false;
        rect_->ApplyLayout();
        return;
    }
    laidOutScreen_ = screenSize_;
    laidOutReference_ = referenceResolution;
    scaleFactor_ = referenceResolution.x > 0 ? screenSize_.x / referenceResolution.x : 1.0f;
    rect_->drivenByCanvas_ = true;
    // With a 2200 x 1200 screen and an 1100 wide reference, the factor is 2 and the size is 1100 x
    // 600 units.
    rect_->drivenSize_ = screenSize_ / scaleFactor_;

    // Put the pivot where it falls on the screen, in UI world space (pixels, y up).
    GameObject& go = gameObject();
    Vec2 world = Scale(rect_->pivot(), screenSize_);
    if (GameObject* parent = go.parent()) {
        Vec2 ps = parent->lossyScale();
        // Dividing by the parent's world scale cancels it, so the canvas still ends up at
        // scaleFactor_; a zero parent axis skips the division.
        Vec2 local{ps.x != 0 ? scaleFactor_ / ps.x : scaleFactor_, ps.y != 0 ? scaleFactor_ / ps.y : scaleFactor_};
        if (go.localScale() != local) go.SetLocalScale(local);
        if (go.position() != world || go.rotation() != 0) go.SetPositionAndRotation(world, 0);
    } else {
        if (go.localScale() != Vec2{scaleFactor_, scaleFactor_}) go.SetLocalScale({scaleFactor_, scaleFactor_});
        if (go.localRotation() != 0) go.SetLocalRotation(0);
        if (go.localPosition() != world) go.SetLocalPosition(world);
    }
    rect_->ApplyLayoutIn(Rect{}, false);
}

bool Canvas::NeedsLayout() const { return laidOutScreen_ != screenSize_ || laidOutReference_ != referenceResolution; }

Canvas::Order& Canvas::CachedOrder() {
    static Order order;
    return order;
}

void Canvas::SortInto(const Scene& scene, Order& order) {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    for (Canvas* c : Enabled())
        if (&c->scene() == &scene && c->IsRootCanvas()) entries.push_back({c, HierarchyPath(c->gameObject())});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        // Paths compare lexicographically: {0} comes before {0, 2}, which comes before {1}.
        return a.path < b.path;
    });
    order.scene = &scene;
    order.version = setVersion_;
    order.canvases.clear();
    for (auto& e : entries) {
        e.canvas->sortedOrder_ = e.canvas->sortOrder;
        order.canvases.push_back(e.canvas);
    }
}

// The result refers to the single shared cache, so a later call for another scene replaces its
// contents.
const std::vector<Canvas*>& Canvas::DrawOrder(const Scene& scene) {
    Order& order = CachedOrder();
    bool stale = order.scene != &scene || order.version != setVersion_;
    // sortOrder is a plain field whose writes bump no version, so it is compared with the value
    // saved at the last sort. An already stale list is not walked, as its pointers may be to
    // canvases since disabled.
    for (size_t i = 0; i < order.canvases.size() && !stale; ++i)
        stale = order.canvases[i]->sortOrder != order.canvases[i]->sortedOrder_;
    if (stale) SortInto(scene, order);
    return order.canvases;
}

}  // namespace ry
