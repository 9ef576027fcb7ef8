#pragma once
// The size handle ("panelResizeObject" of the gameplay screen): a cross of two
// bars that sits over the selected items and resizes them when dragged. The
// gameplay screen opens it with the sandbox's selection list (SetTarget); from
// then on it follows the centre of the items still alive in that list, every
// frame, and hides itself once the list is empty.
//
// A drag measures how far the finger is from that centre, in canvas units: the
// bars grow by as much as the finger has moved away since it went down, between
// 0.3 and 5 times their drawn width, and the items take the bars' width over
// their drawn width as their absolute size. A human is resized once, through its
// root; its other body parts are never resized on their own.

#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/sandbox/item_registry.hpp"

namespace ry {
class FieldReader;
class GameObject;
class RectTransform;
}  // namespace ry

namespace game {

class GameplayMgr;

class PivotScaleEventController : public ry::Component, public ry::IPointerDownHandler, public ry::IPointerUpHandler {
public:
    // Reference width of the canvas (the gameplay screen is laid out for it).
    static constexpr float kCanvasWidth = 1100.0f;

    ry::Ref<ry::RectTransform> rectPivotX;  // child "pivotX": the horizontal bar
    ry::Ref<ry::RectTransform> rectPivotY;  // child "pivotY": the vertical bar
    // Width of "pivotX" as drawn: the bars' width at scale 1.
    float defWidthPivot = 0;
    float minWidthPivot = 0;
    float maxWidthPivot = 0;
    // Finger-to-centre distance (canvas units) when the drag started.
    float startCanvasDistance = 0;
    // The screen's safe-area left edge in canvas units: the screen is laid out
    // inside the safe area, the handle is placed from the screen's edge.
    ry::Vec2 offSetSafeArea;

    // The list to follow and resize: the sandbox's own selection list, kept by
    // reference so that items joining or dying are seen.
    void SetTarget(const ItemRegistry::Entries& goTargets);
    // The centre of the listed items that still exist (none when none does).
    std::optional<ry::Vec2> TargetsCentre() const;
    // The canvas: (1100, 1100 x screen height / screen width).
    ry::Vec2 CanvasSize() const;
    float BarWidth() const;
    // The objects given a Resize in the last frame of a drag (tests and logs).
    const std::vector<ry::GameObject*>& resizedLastFrame() const { return resized_; }

    void OnPointerDown(ry::PointerEventData& e) override;
    void OnPointerUp(ry::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Finds the bars and measures the drawn width, once.
    void SetUpHandle();
    ry::Routine IeFollowTarget();
    ry::Routine IeScale(int fingerId);
    // Puts the handle over the centre; false when nothing is left to follow.
    bool FollowOnce();
    // Canvas point of a screen pixel (y down) and of a world point.
    ry::Vec2 ScreenToCanvas(ry::Vec2 screen) const;
    std::optional<ry::Vec2> WorldToCanvas(ry::Vec2 world) const;
    void SetBarWidth(float width);
    // One Resize for each human (through its root) and each other item.
    void ApplyScale(float scale);
    void StopRoutines();

    // The list being followed, null once its owner is gone.
    const ItemRegistry::Entries* Targets() const;

    const ItemRegistry::Entries* targetsScale_ = nullptr;
    ry::Ref<GameplayMgr> listOwner_;  // the sandbox, when the list is its selection
    ry::Ref<ry::RectTransform> mRectTransform_;
    ry::RoutineHandle corouScale_;
    ry::RoutineHandle corouFollowTarget_;
    std::vector<ry::GameObject*> resized_;
    bool setUp_ = false;
};

}  // namespace game
