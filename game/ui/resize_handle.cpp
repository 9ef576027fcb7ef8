/*
 * Keeps a two-bar handle over the centre of the selected items and turns a finger drag on it into
 * an absolute size for them. SetTarget stores the list by address, fits the bars to a lone item's
 * size and starts the follow routine. A press starts a second routine that turns finger distance
 * into bar width and that width into a scale. Both routines read the list anew each frame, so
 * destroyed items drop out, and both are stopped when the handle is disabled.
 */
#include "game/ui/resize_handle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/characters/human_controller.hpp"
#include "game/core/config/game_config.hpp"
#include "game/objects/i_base_action_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

ry::RectTransform* RectOf(ry::GameObject* o) { return o ? o->GetComponent<ry::RectTransform>() : nullptr; }

// What a Resize of this listed object goes to: the root of its human for a
// body part, else the object itself.
ry::GameObject* ResizeOwner(ry::GameObject& target) {
    if (auto* human = target.GetComponentInParent<HumanController>()) return &human->gameObject();
    return &target;
}

}  // namespace

void PivotScaleEventController::Awake() { SetUpHandle(); }

void PivotScaleEventController::SetUpHandle() {
    // The drawn width must be measured before SetBarWidth first changes it; a second measurement
    // would take an already resized bar for scale 1.
    if (setUp_) return;
    setUp_ = true;
    mRectTransform_ = gameObject().GetComponent<ry::RectTransform>();
    rectPivotX = RectOf(gameObject().FindRecursive("pivotX"));
    rectPivotY = RectOf(gameObject().FindRecursive("pivotY"));
    defWidthPivot = rectPivotX ? rectPivotX->sizeDelta().x : 0;
    minWidthPivot = GameConfig::MinScaleObject * defWidthPivot;
    maxWidthPivot = GameConfig::MaxScaleObject * defWidthPivot;
    const int width = ry::Screen::Width();
    // The inset is converted from pixels to canvas units: 100 pixels on a screen 2200 wide become
    // 50. A screen width of 0 gives no offset instead of a division by zero.
    offSetSafeArea = {width > 0 ? ry::Screen::SafeInsets().left / static_cast<float>(width) * kCanvasWidth : 0, 0};
}

void PivotScaleEventController::OnEnable() {
    // Shown again over the same selection, or shown after being given it.
    if (targetsScale_ && !corouFollowTarget_) corouFollowTarget_ = StartRoutine(IeFollowTarget());
}

void PivotScaleEventController::OnDisable() { StopRoutines(); }

void PivotScaleEventController::StopRoutines() {
    StopRoutine(corouScale_);
    StopRoutine(corouFollowTarget_);
    // Empty handles are what lets OnEnable start the follow routine again.
    corouScale_ = {};
    corouFollowTarget_ = {};
}

void PivotScaleEventController::SetTarget(const ItemRegistry::Entries& goTargets) {
    SetUpHandle();  // the screen may hand over the list before the handle was first shown
    StopRoutines();
    targetsScale_ = &goTargets;
    GameplayMgr* sandbox = GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr;
    // Only the sandbox's own selection is tied to an owner, and Targets stops handing it out once
    // that owner is dead. The caller must keep any other list alive, since only its address is
    // stored.
    listOwner_ = sandbox && &sandbox->multilObjectSelected() == &goTargets ? sandbox : nullptr;
    float width = defWidthPivot;
    // A lone item at scale 1.5 opens with bars 1.5 times their drawn width, so a drag goes on from
    // its present size. The absolute value keeps a mirrored item from giving a negative width. Two
    // or more entries start at the drawn width.
    if (goTargets.size() < 2)
        for (const auto& entry : goTargets)
            if (ItemRegistry::Exists(entry)) {
                width = std::fabs(ResizeOwner(*entry)->localScale().y) * defWidthPivot;
                break;
            }
    SetBarWidth(width);
    // This also places a handle that is still hidden; its follow routine is then left to OnEnable.
    FollowOnce();
    if (gameObject().activeInHierarchy()) corouFollowTarget_ = StartRoutine(IeFollowTarget());
}

const ItemRegistry::Entries* PivotScaleEventController::Targets() const {
    // The sandbox's list goes with the sandbox.
    if (listOwner_.IsDead()) return nullptr;
    return targetsScale_;
}

std::optional<ry::Vec2> PivotScaleEventController::TargetsCentre() const {
    const ItemRegistry::Entries* targets = Targets();
    if (!targets) return std::nullopt;
    ry::Vec2 sum;
    int live = 0;
    // Only the items still there count: a destroyed one would pull the
    // handle towards the world's origin.
    for (const auto& entry : *targets)
        if (ItemRegistry::Exists(entry)) {
            sum = sum + entry->position();
            ++live;
        }
    if (live == 0) return std::nullopt;
    return sum / static_cast<float>(live);
}

ry::Vec2 PivotScaleEventController::CanvasSize() const {
    const ry::Vec2 screen = ry::Canvas::ScreenSize();
    // The width is fixed and the height follows the screen's shape: a 2000 x 1000 screen gives a
    // canvas of 1100 x 550.
    return {kCanvasWidth, screen.x > 0 ? kCanvasWidth * screen.y / screen.x : 0};
}

float PivotScaleEventController::BarWidth() const { return rectPivotX ? rectPivotX->sizeDelta().x : 0; }

void PivotScaleEventController::SetBarWidth(float width) {
    for (ry::RectTransform* bar : {rectPivotX.Get(), rectPivotY.Get()})
        if (bar) bar->SetSizeDelta({width, bar->sizeDelta().y});
}

std::optional<ry::Vec2> PivotScaleEventController::WorldToCanvas(ry::Vec2 world) const {
    const ry::Camera* cam = GameMgr::instance ? GameMgr::instance->mainCamera.Get() : nullptr;
    if (!cam) return std::nullopt;
    const ry::Vec2 v = cam->WorldToViewport(world);
    return ry::Scale(v, CanvasSize());
}

ry::Vec2 PivotScaleEventController::ScreenToCanvas(ry::Vec2 screen) const {
    const ry::Vec2 size = ry::Canvas::ScreenSize();
    if (size.x <= 0 || size.y <= 0) return {};
    // Touches count y downwards and the canvas counts it upwards, hence the 1 minus. On a 1000 x
    // 500 screen the pixel (250, 100) becomes (0.25, 0.8), then (275, 440) on the 1100 x 550
    // canvas.
    return ry::Scale({screen.x / size.x, 1 - screen.y / size.y}, CanvasSize());
}

bool PivotScaleEventController::FollowOnce() {
    const std::optional<ry::Vec2> centre = TargetsCentre();
    if (!centre) return false;
    if (mRectTransform_)
        if (const std::optional<ry::Vec2> at = WorldToCanvas(*centre))
            mRectTransform_->SetAnchoredPosition(*at - offSetSafeArea);
    // One item: the handle turns with it; several: it stays upright.
    int live = 0;
    ry::GameObject* only = nullptr;
    // Targets() cannot be null here, because TargetsCentre has just found a live item through it.
    for (const auto& entry : *Targets())
        if (ItemRegistry::Exists(entry)) {
            ++live;
            only = entry.Get();
        }
    gameObject().SetLocalRotation(live == 1 ? only->rotation() : 0.0f);
    return true;
}

ry::Routine PivotScaleEventController::IeFollowTarget() {
    for (;;) {
        if (!FollowOnce()) {
            // Hiding the handle leads to OnDisable, which also ends a drag still in progress.
            gameObject().SetActive(false);
            co_return;
        }
        co_await ry::NextFrame();
    }
}

void PivotScaleEventController::OnPointerDown(ry::PointerEventData& e) {
    // A new press replaces a running drag, so two fingers never pull at the size at once.
    StopRoutine(corouScale_);
    corouScale_ = StartRoutine(IeScale(e.fingerId));
}

void PivotScaleEventController::OnPointerUp(ry::PointerEventData&) {
    StopRoutine(corouScale_);
    corouScale_ = {};
}

ry::Routine PivotScaleEventController::IeScale(int fingerId) {
    GameplayMgr* sandbox = GameMgr::instance ? GameMgr::instance->gameplayMgr.Get() : nullptr;
    // The drawn width is the divisor that turns a bar width into a scale below, so it has to be
    // above zero.
    if (!sandbox || !sandbox->objectSelected() || defWidthPivot <= 0) co_return;
    const ry::Input* input = scene().FindSystem<ry::Input>();
    auto finger = [&]() -> std::optional<ry::Vec2> {
        // The touch is looked up by finger id on each call, so the drag stays with the finger that
        // began it even if its index changes.
        const int index = input ? input->IndexOfFinger(fingerId) : -1;
        if (index < 0 || !input->GetTouch(index).IsDown()) return std::nullopt;
        return ScreenToCanvas(input->GetTouch(index).position);
    };
    auto distanceToCentre = [&]() -> std::optional<float> {
        const std::optional<ry::Vec2> at = finger();
        const std::optional<ry::Vec2> centre = TargetsCentre();
        const std::optional<ry::Vec2> centreOnCanvas = centre ? WorldToCanvas(*centre) : std::nullopt;
        if (!at || !centreOnCanvas) return std::nullopt;
        return ry::Distance(*at, *centreOnCanvas);
    };

    const std::optional<float> start = distanceToCentre();
    if (!start) co_return;
    startCanvasDistance = *start;
    const float startWidth = BarWidth();
    for (;;) {
        co_await ry::NextFrame();
        const std::optional<float> now = distanceToCentre();
        if (!now) co_return;  // the finger lifted, or nothing is left to resize
        // The change is measured from the start of the drag, not from the last frame, so a finger
        // back at its first distance restores the first width even after hitting a limit. With a
        // drawn and starting width of 200, moving from 150 to 250 units away gives 300, which is
        // scale 1.5.
        const float width = std::clamp(startWidth + (*now - startCanvasDistance), minWidthPivot, maxWidthPivot);
        SetBarWidth(width);
        ApplyScale(width / defWidthPivot);
    }
}

void PivotScaleEventController::ApplyScale(float scale) {
    resized_.clear();
    std::vector<ry::GameObject*> humans;
    const ItemRegistry::Entries* targets = Targets();
    if (!targets) return;
    for (const auto& entry : *targets) {
        if (!ItemRegistry::Exists(entry)) continue;
        ry::GameObject* owner = ResizeOwner(*entry);
        // An owner other than the entry means a body part was selected; the component test catches
        // a human selected by its root, where both are the same object.
        const bool human = owner != entry.Get() || owner->GetComponent<HumanController>();
        std::vector<ry::GameObject*>& into = human ? humans : resized_;
        // Two selected parts of one human lead to the same root, which must be resized only once.
        if (std::find(into.begin(), into.end(), owner) == into.end()) into.push_back(owner);
    }
    // The humans last, each through its root, which carries its parts along.
    resized_.insert(resized_.end(), humans.begin(), humans.end());
    for (ry::GameObject* owner : resized_)
        if (auto* action = owner->GetComponent<IBaseActionObject>()) action->Resize(scale);
}

}  // namespace game
