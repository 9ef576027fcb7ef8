#pragma once
// Runs the screen UI: in the input phase, right after Input, it brings the
// canvas layout up to date, then turns this frame's touches into pointer events
// for the topmost element under each finger, so a UI press is visible to game
// code later in the same frame. After the frame's updates it brings the layout
// up to date again for drawing. It also answers whether a touch is over the UI.
//
// Layout runs only when something that moves elements changed (see
// LayoutChanges, plus the screen size, canvas reference resolutions and layout
// group settings), so a frame in which the interface stands still costs nothing.
//
// Hit testing: canvases front to back (sort order, then hierarchy), and inside a
// canvas the last drawn first (later siblings and children over earlier ones);
// only active raycast-target graphics count, clipped by RectMask2D ancestors.
//
// Both systems must outlive the scene or be removed from it first.

#include <map>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_system.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/pointer_events.hpp"

namespace ry {

class Scene;
class Graphic;

class UISystem final : public SceneSystem {
public:
    static constexpr int kPriority = Input::kPriority + 1;

    UISystem(Scene& scene, Input& input) : scene_(scene), input_(input) {}

    int Priority() const override { return kPriority; }
    void OnInput() override;
    void OnLateUpdate() override { LayoutIfChanged(); }
    void OnSceneClosed() override { pointers_.clear(); overUI_.clear(); }

    // A press must travel this far (screen pixels) before it becomes a drag.
    float dragThresholdPixels = 10;

    // Whether touch `touchIndex` (this frame's touch list) is over a UI element.
    bool IsPointerOverUI(int touchIndex) const;
    // The topmost raycast-target element at a screen point (pixels, y down), or null.
    GameObject* Raycast(Vec2 screen) const;
    // The pointer state of a touch this frame, or null.
    const PointerEventData* PointerData(int touchIndex) const;
    // The touch started on the UI and was handed to the scene by a sideways drag.
    bool HasLeftForScene(int touchIndex) const;

    // Fits every canvas to the screen and lays out their trees.
    void LayoutAll();
    // LayoutAll when something changed since the last layout; true when it ran.
    bool LayoutIfChanged();
    // Layout passes run so far (what the tests of change tracking count).
    uint64_t layoutPasses() const { return layoutPasses_; }

    Scene& scene() const { return scene_; }
    Input& input() const { return input_; }

private:
    void Press(PointerEventData& d);
    void Move(PointerEventData& d);
    void Release(PointerEventData& d, bool canceled);

    Scene& scene_;
    Input& input_;
    std::map<int, PointerEventData> pointers_;  // by finger id
    std::vector<bool> overUI_;                   // by touch index
    uint64_t laidOutVersion_ = 0;                // LayoutChanges::version() at the last pass
    uint64_t layoutPasses_ = 0;
};

}  // namespace ry
