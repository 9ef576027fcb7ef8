#pragma once
// Root of a screen UI tree. A root canvas covers the whole screen and is scaled
// from the reference resolution by width: scale factor = screen width / 1100, so
// its size in canvas units is 1100 x (1100 * h / w). Canvases draw in sort order
// (ties: hierarchy order), each one's elements in hierarchy order.
//
// The canvas object's transform is placed so that UI world space is screen pixels
// with y up (origin bottom-left): the canvas sits at the screen centre with the
// scale factor as its scale. A canvas under another canvas is just an element of
// it (its sort order is not used).

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ry {

class RectTransform;
class Scene;

class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1100, 600};

    Canvas() = default;

    int sortOrder = 0;
    // Only the width is used (scaling follows the screen width).
    Vec2 referenceResolution = kReferenceResolution;

    // The screen every canvas covers, in pixels. Set by the UI system each frame
    // from the input's screen size; new canvases use the last value.
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize() { return screenSize_; }

    bool IsRootCanvas() const;
    float scaleFactor() const { return scaleFactor_; }
    // Size in canvas units.
    Vec2 size() const;
    RectTransform& rectTransform() const { return *rect_; }

    // Screen pixels (y down) <-> UI world space (pixels, y up).
    static Vec2 ScreenToWorld(Vec2 screen) { return {screen.x, screenSize_.y - screen.y}; }
    static Vec2 WorldToScreen(Vec2 world) { return {world.x, screenSize_.y - world.y}; }
    // Screen pixels (y down) <-> canvas units from the bottom-left corner, y up.
    Vec2 ScreenToCanvas(Vec2 screen) const { return ScreenToWorld(screen) / scaleFactor_; }
    Vec2 CanvasToScreen(Vec2 canvas) const { return WorldToScreen(canvas * scaleFactor_); }

    // Fits the canvas to the current screen and lays out its whole tree.
    void Layout();
    // The screen size or the reference resolution differs from the last Layout.
    bool NeedsLayout() const;

    // Enabled root canvases of a scene in draw order (back to front). Kept from
    // call to call until a canvas is switched on or off, moves in the hierarchy
    // or changes its sort order.
    static const std::vector<Canvas*>& DrawOrder(const Scene& scene);
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene) { return DrawOrder(scene); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyPlaceChanged() override;

private:
    struct Order {
        const Scene* scene = nullptr;
        uint64_t version = 0;  // of the canvas set when sorted
        std::vector<Canvas*> canvases;
    };
    static inline Vec2 screenSize_ = kReferenceResolution;
    static inline uint64_t setVersion_ = 1;  // bumped when canvases come, go or move
    static std::vector<Canvas*>& Enabled();
    static Order& CachedOrder();
    static void SortInto(const Scene& scene, Order& order);

    RectTransform* rect_ = nullptr;
    float scaleFactor_ = 1;
    int sortedOrder_ = 0;            // sortOrder when the draw order was made
    Vec2 laidOutScreen_;             // screen and reference of the last Layout
    Vec2 laidOutReference_;
};

}  // namespace ry
