// The sandbox touch routine: once per frame while a map is open it reads the
// fingers' gestures (gesture_recogniser.hpp) and acts on them: tap to place,
// drag an item, drag a new item out of the item menu, long press into the
// selection rectangle, connector drawing, powers, double taps, panning and
// pinch zoom. A canceled finger lets go of whatever it held.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/sandbox/connector_builder.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/sandbox_items.hpp"
#include "game/sandbox/selection_rectangle.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

constexpr float kDragDeadZone = 0.03f;  // world units: closer than this, the anchor stays put
constexpr float kPinchDivisor = -1.5f;  // world units of finger spread per unit of camera size

// Covers a fixed share of the remaining distance per call, not per second. With a factor of 0.5,
// going from 0 to 8 would give 4, then 6, then 7: quick at first and slower near the target.
ry::Vec2 EaseTowards(ry::Vec2 from, ry::Vec2 to) { return from + (to - from) * GameplayMgr::kEaseFactor; }

bool IsPaused() { return GameMgr::instance && GameMgr::instance->generalVariables && GameMgr::instance->generalVariables->isPauseGame; }

// Taps are marked and compared on this one clock, so the times passed to the gesture recogniser
// can be set against each other.
float Now() { return static_cast<float>(ry::Time::GameTime()); }

// Moves an object, through its body when it has one.
void PlaceObject(ry::GameObject& go, ry::Vec2 p) {
    if (auto* body = go.GetComponent<ry::RigidBody>()) body->SetPosition(p);
    else go.SetPosition(p);
}

}  // namespace

// --- conversions ---------------------------------------------------------------------

ry::Vec2 GameplayMgr::ToWorld(const ry::Camera* cam, ry::Vec2 screen) const {
    // Without a camera the screen point is returned unconverted.
    if (!cam) return screen;
    const ry::Input* input = scene().FindSystem<ry::Input>();
    const ry::Vec2 inputSize = input ? input->screenSize() : cam->pixelSize();
    const ry::Vec2 px = cam->pixelSize();
    // Input and camera may measure the screen in different pixel sizes, so the point is rescaled
    // first. With an input width of 1000 and a camera width of 2000, x = 250 becomes 500. A zero
    // input size skips the scaling and avoids the division.
    const ry::Vec2 p{inputSize.x > 0 ? screen.x * px.x / inputSize.x : screen.x,
                     inputSize.y > 0 ? screen.y * px.y / inputSize.y : screen.y};
    return cam->ScreenToWorld(p);
}

bool GameplayMgr::IsOverUI(int touchIndex) const {
    const ry::UISystem* ui = scene().FindSystem<ry::UISystem>();
    return ui && ui->IsPointerOverUI(touchIndex);
}

// --- the routine ---------------------------------------------------------------------

void GameplayMgr::ResetTouchTargets() {
    touch_ = TouchTargets{};
    touch_.startCameraSize = mainCam_ ? mainCam_->orthographicSize() : kMaxCameraSize;
    gestures_.Reset();
}

// The loop has no exit of its own and runs until the routine is stopped from outside. Gestures are
// handled before the drag-out wait and the ad check, because TouchDown is what sets
// dragOutPending.
ry::Routine GameplayMgr::IeTouchRoutine() {
    ResetTouchTargets();
    // Fingers are read from the next frame on: this frame's touches (the press that
    // opened the map) belong to whoever called EnterGame.
    co_await ry::NextFrame();
    for (;;) {
        HandleGestures();
        RemoveItemsLostOffTheMap();
        if (touch_.dragOutPending) {
            // The press on an item button becomes a drag-out only if the finger pulls
            // sideways within this wait, which is not slowed by the time scale.
            touch_.dragOutPending = false;
            // No gestures are handled during this wait, so the finger may have moved or lifted
            // unnoticed. That is why FinishMenuDragOut reads the finger's state afresh afterwards.
            co_await ry::WaitRealSeconds(kDragOutWaitSeconds);
            FinishMenuDragOut();
        }
        GeneralVariables* gv = GameMgr::instance ? GameMgr::instance->generalVariables.get() : nullptr;
        if (gv && gv->isAdsShowOverlay) {
            // The touch that closed a full-screen ad never lifts in the scene.
            Release(touch_.worldTouchPos, gestures_.IsTap(Now()));
            // Lowered after one forced release, so the release is not repeated on the next frame.
            gv->isAdsShowOverlay = false;
        }
        co_await ry::NextFrame();
    }
}

void GameplayMgr::HandleGestures() {
    const ry::Input* input = scene().FindSystem<ry::Input>();
    if (!input) return;
    const std::span<const ry::Touch> touches(input->touches());
    for (const Gesture& g : gestures_.Update(touches, input->screenSize(), Now())) {
        switch (g.type) {
            // With no finger down, whatever the last gesture left behind is forgotten, so the next
            // press can't act on an old hit, power or dragged object.
            case GestureType::NoFinger:
                ForgetTouchedItems();
                resultPointerDown_ = HandPointerDownResult::None;
                DespawnPowerItem();
                touch_.objectDrag = nullptr;
                break;
            case GestureType::Press: TouchDown(g); break;
            case GestureType::Drag: FingerMove(g); break;
            case GestureType::Release: Release(g.world, g.tap); break;
            case GestureType::Cancel: CancelGesture(); break;
            case GestureType::PinchBegin: StartPinch(g); break;
            case GestureType::Pinch: Zoom(g); break;
            case GestureType::PinchEnd: StopPinch(); break;
        }
    }
}

// The hits hold the exact points and bodies touched, the objects hold the items they belong to.
// They are cleared together so that a start or end point is never paired with another press's
// item.
void GameplayMgr::ForgetTouchedItems() {
    touch_.hitResult.reset();
    touch_.hitTargetConnect.reset();
    touch_.hitObject = nullptr;
    touch_.hitTargetObject = nullptr;
}

// --- pinch ---------------------------------------------------------------------------

float GameplayMgr::PinchDistance(const Gesture& pinch) const {
    // Measured through the static camera because Zoom resizes the main one. Through the main
    // camera, each zoom step would change the next distance even with the fingers held still.
    return ry::Distance(ToWorld(camStatic_.Get(), pinch.screen), ToWorld(camStatic_.Get(), pinch.secondScreen));
}

void GameplayMgr::StartPinch(const Gesture& pinch) {
    if (!mainCam_) return;
    // Zoom works from this starting pair and not from the previous step, so bringing the fingers
    // back to their first spread restores the first size, without drift.
    touch_.startPinchDistance = PinchDistance(pinch);
    touch_.startCameraSize = mainCam_->orthographicSize();
}

void GameplayMgr::Zoom(const Gesture& pinch) {
    if (!mainCam_) return;
    const float d = PinchDistance(pinch);
    // The divisor is negative, so spreading the fingers zooms in. From size 10, a spread growing
    // from 2 to 5 gives 10 + 3 / -1.5 = 8, before the limits are applied.
    mainCam_->SetOrthographicSize(std::clamp(
        touch_.startCameraSize + (d - touch_.startPinchDistance) / kPinchDivisor, kMinCameraSize, kMaxCameraSize));
    // Zooming out near an edge would otherwise show past the end of the map.
    mainCam_->SetPosition(ClampCameraToMap(mainCam_->position()));
}

void GameplayMgr::StopPinch() {
    if (mainCam_) GameEventLog::Emit("pinch", {{"size", mainCam_->orthographicSize()}});
}

// --- touch-down ----------------------------------------------------------------------

void GameplayMgr::TouchDown(const Gesture& press) {
    ForgetTouchedItems();
    const ry::Vec2 world = press.world;

    touch_.touchDownOnUI = press.overUI;
    if (press.overUI) {
        // ItemUI is not set in this method: it must already be there when the press on an item
        // button arrives. A press on other UI is reduced to None, so moving and lifting that
        // finger does nothing in the scene.
        if (resultPointerDown_ == HandPointerDownResult::ItemUI) {
            touch_.worldTouchPos = world;
            // The finger is remembered by id and not by index, because its place in the touch list
            // can change during the wait.
            touch_.dragOutFinger = press.fingerId;
            touch_.dragOutPending = true;
        } else {
            resultPointerDown_ = HandPointerDownResult::None;
        }
        return;
    }
    touch_.worldTouchPos = world;

    // A selected power takes the press even over an item. The None result is what lets FingerMove
    // steer the power instead of dragging or panning.
    if (categorySelected_ == CategoryItemType::Power) {
        ClearMultilSelected();
        SpawnPowerItemAtPos(touch_.worldTouchPos);
        resultPointerDown_ = HandPointerDownResult::None;
        return;
    }

    touch_.hitResult = CheckCastObject(touch_.worldTouchPos);
    ry::GameObject* item =
        touch_.hitResult && touch_.hitResult->gameObject ? ItemObjectOf(*touch_.hitResult->gameObject) : nullptr;
    if (item) {
        TouchDownOnItem(*item);
        return;
    }
    // Something may have been hit that belongs to no item. That counts as empty space, and the hit
    // is dropped so it can't pass for the start of a connector.
    touch_.hitResult.reset();

    // Empty space.
    const float now = Now();
    // Asked before MarkTap records this press; the other way round the press would be compared
    // with itself.
    if (gestures_.IsDoubleTap(now)) DoubleClickInSpace();
    // Move covers two outcomes: the finger pans the camera as it moves, and Release places the
    // selected item if the gesture turns out to be a tap.
    resultPointerDown_ = HandPointerDownResult::Move;
    gestures_.MarkTap(now);
    // camStatic takes the zoom first: the touch-down point and the later pan moves
    // must be converted at the same size, or the first pan after a pinch jumps.
    if (camStatic_ && mainCam_) camStatic_->SetOrthographicSize(mainCam_->orthographicSize());
    touch_.posTouchDownCamStatic = ToWorld(camStatic_.Get(), press.screen);
    // Together with the touch-down point above, this is the fixed base from which PanCamera works
    // out each aim.
    touch_.startPosCam = mainCam_ ? mainCam_->position() : ry::Vec2{};
}

void GameplayMgr::TouchDownOnItem(ry::GameObject& item) {
    touch_.hitObject = &item;
    IGeneralObject* general = item.GetComponent<IGeneralObject>();
    resultPointerDown_ = HandPointerDownResult::Object;
    // The anchor is moved to the finger before the joint is attached to it, so the pull starts
    // from the touched point and not from where the last drag ended.
    if (rigiTarget_) rigiTarget_->SetPosition(touch_.worldTouchPos);

    const bool paused = IsPaused();
    if (!paused) {
        // One drag joint at a time: a joint left from an earlier hold would go on pulling its item
        // towards the same anchor.
        DestroyDragJoint();
        if (ry::RigidBody* body = touch_.hitResult->rigidbody; body && rigiTarget_) {
            // The item is pulled towards the finger but turns freely.
            auto* joint = body->gameObject().AddComponent<ry::RelativeJoint>();
            joint->SetAutoConfigureOffset(true);
            joint->SetCorrectionScale(0.2f);
            joint->SetConnectedBody(rigiTarget_.Get());
            joint->SetMaxForce(100000);
            joint->SetMaxTorque(0);
            relativeJointHoldObject_ = joint;
        }
    }
    // Called when paused as well. DropObject in Release or CancelGesture is the counterpart.
    general->HoldObject();

    if (paused) {
        // While paused a tap toggles the item in the selection.
        if (RemoveFromSelection(item)) {
            general->HideHighLight();
        } else {
            general->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
            AddToSelection(item);
        }
        // The item left over need not be the one tapped: with two selected, tapping one off opens
        // the menu of the other. SelectSingleItem is not used here, as it would clear and rebuild
        // the list. When nothing is left, no menu call is made.
        if (multilObjectSelected_.size() == 1) {
            objectSelected_ = multilObjectSelected_.front();
            ShowMenuActionSingleObject();
        } else if (multilObjectSelected_.size() > 1) {
            ShowMenuActionMultilObject();
        }
    } else {
        const float now = Now();
        // Both taps must land on the same item, so the comparison comes before lastObjectSelected_
        // is overwritten. Two quick taps on neighbouring items select neither.
        if (lastObjectSelected_ == &item && gestures_.IsDoubleTap(now)) SelectSingleItem(SelectableItemOf(item));
        lastObjectSelected_ = &item;
        gestures_.MarkTap(now);
    }

    if (categorySelected_ == CategoryItemType::Tool) {
        general->ShowHighLight(GameConfig::ColorHighlightBlue.ToColor());
        // A preview still in use goes back to the pool first, as the pointer is about to be
        // replaced.
        if (lineConnectPreview_) SimplePool::Despawn(lineConnectPreview_.Get());
        lineConnectPreview_ = nullptr;
        if (GameMgr::instance && GameMgr::instance->prefabMgr)
            lineConnectPreview_ = SimplePool::Spawn(
                GameMgr::instance->prefabMgr->GetPrefab(PrefabName::LineConnectPreview), touch_.hitResult->point, 0);
        // The x scale is the length of the line. It starts at 0, so the line has no length until
        // DrawConnectorPreview stretches it.
        if (lineConnectPreview_) lineConnectPreview_->SetLocalScale({0, 1});
    }
}

// --- menu drag-out -------------------------------------------------------------------

void GameplayMgr::FinishMenuDragOut() {
    const ry::Input* input = scene().FindSystem<ry::Input>();
    // An index of -1 stands for no input or a finger that is gone. The test below checks it first,
    // so input is not dereferenced when null.
    const int index = input ? input->IndexOfFinger(touch_.dragOutFinger) : -1;
    // The finger may have lifted during the wait: then it was a plain button press.
    if (index < 0 || !input->GetTouch(index).IsDown()) {
        resultPointerDown_ = HandPointerDownResult::None;
        gestures_.ForgetPressingFinger();
        return;
    }
    const ry::Vec2 now = ToWorld(mainCam_.Get(), input->GetTouch(index).position);
    const float dx = now.x - touch_.worldTouchPos.x;
    const float dy = std::fabs(now.y - touch_.worldTouchPos.y);
    const float size = mainCam_ ? mainCam_->orthographicSize() : kMaxCameraSize;
    // The distance needed grows with the camera size: at size 5 it is MinDistanceDragObject
    // itself, at size 10 twice that. dx keeps its sign, so only a pull to the right counts. The
    // second test rejects steep pulls: with a factor of 2, dx = 3 passes against dy = 1 but fails
    // against dy = 2.
    const bool sideways = dx > size * GameConfig::MinDistanceDragObject / 5.0f && dx > GameConfig::PercentXYDragObject * dy;
    if (!sideways) {
        resultPointerDown_ = HandPointerDownResult::None;
        return;
    }
    // Refused before anything is created. The gesture stays ItemUI with no object to drag, a state
    // that FingerMove and Release both check for.
    if (GameConfig::IsLivingItem(objectID_) && registry_.layerHumanAvailables().empty()) {
        ShowLimitHuman();
        GameEventLog::Emit("itemRefused", {{"objectID", EnumToString(objectID_)}, {"reason", kLimitHumanMessage}});
        return;
    }
    touch_.worldTouchPos = now;
    ry::GameObject* go = CreateItem(objectID_, now, 0);
    touch_.objectDrag = go;
    // -1 means that no layer has to be taken when the object is placed.
    touch_.dragLayer = -1;
    if (!go) return;
    if (GameConfig::IsHuman(objectID_)) {
        // The layer is only picked here and stays on the free list until PlaceDraggedOutItem takes
        // it. A drag that is canceled or refused therefore has no layer to give back.
        touch_.dragLayer = registry_.layerHumanAvailables().front();
        if (ILiveObject* live = go->GetComponent<ILiveObject>()) live->SetInitLayer(touch_.dragLayer);
    }
    if (IGeneralObject* item = go->GetComponent<IGeneralObject>()) item->BeginDrag();
}

// --- finger move ---------------------------------------------------------------------

void GameplayMgr::FingerMove(const Gesture& drag) {
    const ry::Vec2 finger = drag.world;
    // Long press on the scene, then a move: rectangle selection from the touch-down point.
    const bool inScene = !touch_.touchDownOnUI && resultPointerDown_ != HandPointerDownResult::ItemUI;
    // A held item or the Pull power keeps the finger for itself, so neither turns into a
    // rectangle. Testing for MultilSelect makes the start happen once per gesture.
    if (inScene && drag.longPress && !touch_.hitObject && resultPointerDown_ != HandPointerDownResult::MultilSelect &&
        itemSelected_ != ObjectID::Pull) {
        DestroyDragJoint();
        if (categorySelected_ == CategoryItemType::Power) DespawnPowerItem();
        ClearMultilSelected();
        StartRectangleSelection();
        resultPointerDown_ = HandPointerDownResult::MultilSelect;
    }

    // Kept up to date because the release forced after an ad has no finger position of its own and
    // uses this one.
    touch_.worldTouchPos = finger;
    switch (resultPointerDown_) {
        case HandPointerDownResult::None:
            if (categorySelected_ == CategoryItemType::Power && itemPowerTemp_) {
                if (itemSelected_ == ObjectID::Fire) {
                    const ry::Vec2 d = finger - itemPowerTemp_->position();
                    // The 90 degrees are taken off because the effect points up at rotation 0. A
                    // finger straight above gives 90 - 90 = 0, one to the right gives 0 - 90 =
                    // -90.
                    itemPowerTemp_->SetRotation(std::atan2(d.y, d.x) * ry::kRad2Deg - 90.0f);
                } else if (itemSelected_ == ObjectID::Pull) {
                    PlaceObject(*itemPowerTemp_, finger);
                }
            }
            break;
        case HandPointerDownResult::Object:
            if (categorySelected_ == CategoryItemType::Tool) DrawConnectorPreview(finger);
            else DragHeldItem(finger);
            break;
        case HandPointerDownResult::ItemUI:
            // objectDrag is null when the pull was refused or no template was found; the finger
            // then drags nothing.
            if (touch_.objectDrag && ry::Distance(touch_.objectDrag->position(), finger) > kDragDeadZone)
                PlaceObject(*touch_.objectDrag, EaseTowards(touch_.objectDrag->position(), finger));
            break;
        case HandPointerDownResult::Move:
            // While the camera follows an object, the finger does not pan it.
            if (!isCamFollowingObject_) PanCamera(drag.screen);
            break;
        case HandPointerDownResult::MultilSelect:
            // The size is signed, so the rectangle can open in any direction from the press point:
            // a press at (2, 1) with the finger at (5, -1) gives (3, -2). The collider is fitted
            // afterwards because it copies the sprite's new size.
            if (rectangeMultilSelect_) rectangeMultilSelect_->SetSize(finger - gestures_.pressWorld());
            if (RectMultilSelectController* c = rectController()) c->FitColliderToSprite();
            break;
    }
}

void GameplayMgr::DragHeldItem(ry::Vec2 finger) {
    // While the game runs this moves the anchor alone, and the joint made in TouchDownOnItem pulls
    // the item after it.
    if (rigiTarget_ && ry::Distance(rigiTarget_->position(), finger) > kDragDeadZone)
        rigiTarget_->SetPosition(EaseTowards(rigiTarget_->position(), finger));
    // No physics while paused: the item itself follows the finger.
    if (IsPaused() && touch_.hitObject)
        PlaceObject(*touch_.hitObject, EaseTowards(touch_.hitObject->position(), finger));
}

void GameplayMgr::DrawConnectorPreview(ry::Vec2 finger) {
    if (!lineConnectPreview_) return;
    const ry::Vec2 d = finger - lineConnectPreview_->position();
    // The line lies along its own x axis, so no quarter turn is taken off as it is for Fire. From
    // (1, 1) to (4, 5) the angle is about 53 degrees and the x scale is 5.
    lineConnectPreview_->SetRotation(std::atan2(d.y, d.x) * ry::kRad2Deg);
    lineConnectPreview_->SetLocalScale({ry::Distance(finger, lineConnectPreview_->position()), 1});

    auto hit = CheckCastObject(finger);
    ry::GameObject* target = hit && hit->gameObject ? ItemObjectOf(*hit->gameObject) : nullptr;
    ry::GameObject* previous = touch_.hitTargetObject.Get();
    ry::GameObject* start = touch_.hitObject.Get();
    if (target) {
        // The start item keeps its highlight for the whole drag, so it is left out here and in the
        // branches below. Another item loses its highlight once the finger moves on to a different
        // one.
        if (previous && previous != target && previous != start)
            previous->GetComponent<IGeneralObject>()->HideHighLight();
        // Renewed on each move, even over the same target, so the connector ends at the latest
        // point touched and not where the finger first came in.
        touch_.hitTargetConnect = hit;
        touch_.hitTargetObject = target;
        if (target != start) target->GetComponent<IGeneralObject>()->ShowHighLight(GameConfig::ColorHighlightBlue.ToColor());
    } else if (previous || touch_.hitTargetConnect) {
        if (previous && previous != start) previous->GetComponent<IGeneralObject>()->HideHighLight();
        // Away from any item both halves of the target are dropped, so a release here makes a
        // connector with no end item.
        touch_.hitTargetConnect.reset();
        touch_.hitTargetObject = nullptr;
    }
}

void GameplayMgr::PanCamera(ry::Vec2 fingerScreen) {
    if (!mainCam_ || !camStatic_) return;
    // The static camera does not move with the pan. Converting through the main camera would shift
    // the finger's world point with each step taken.
    const ry::Vec2 f = ToWorld(camStatic_.Get(), fingerScreen);
    // The camera moves against the finger so that the map appears to go with it: starting at x = 0
    // and touched at 3, a finger at 5 gives 0 - 5 + 3 = -2.
    const ry::Vec2 aim = ClampCameraToMap(touch_.startPosCam - f + touch_.posTouchDownCamStatic);
    mainCam_->SetPosition(EaseTowards(mainCam_->position(), aim));
}

ry::Vec2 GameplayMgr::ClampCameraToMap(ry::Vec2 aim) const {
    const float s = mainCam_ ? mainCam_->orthographicSize() : kMaxCameraSize;
    // The screen's shape as it is now: a desktop window may have been resized or
    // put full screen since the sandbox took screenRatio.
    const float ratio = ry::Screen::Height() > 0
                            ? static_cast<float>(ry::Screen::Width()) / static_cast<float>(ry::Screen::Height())
                            : screenRatio_;
    // A map narrower than the view pins the camera to the map's middle.
    auto clampAxis = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
    // The camera size is half the height of the view and size times ratio half its width, so the
    // centre must stay that far from the edges. On a map from -20 to 20 with ratio 2, size 5
    // allows x from -10 to 10; size 15 would give 10 to -10, and x is pinned to 0.
    return {clampAxis(aim.x, minBoundMap_.x + s * ratio, maxBoundMap_.x - s * ratio),
            clampAxis(aim.y, minBoundMap_.y + s, maxBoundMap_.y - s)};
}

// --- rectangle -----------------------------------------------------------------------

void GameplayMgr::StartRectangleSelection() {
    if (!rectangleObject_) return;
    RectMultilSelectController* c = rectController();
    // The rectangle is shrunk and its collider refitted before activation; otherwise it would
    // appear with the size of the last selection and cover items the finger has not reached.
    if (rectangeMultilSelect_) rectangeMultilSelect_->SetSize({0, 0});
    if (c) c->FitColliderToSprite();
    // The corner is where the finger went down, not where it is now, which matches the size
    // computed in FingerMove.
    const ry::Vec2 corner = gestures_.pressWorld();
    rectangleObject_->SetPosition(corner);
    rectangleObject_->SetActive(true);
    if (c) c->isIgnoreTrigger = false;
    GameEventLog::Emit("selectionStarted", {{"x", corner.x}, {"y", corner.y}});
}

void GameplayMgr::HideRectangleSelection() {
    if (!rectangleObject_) return;
    // Set before the rectangle is switched off, just as StartRectangleSelection lifts it after
    // switching on, so the controller is ignoring triggers during both changes.
    if (RectMultilSelectController* c = rectController()) c->isIgnoreTrigger = true;
    rectangleObject_->SetActive(false);
}

// --- release -------------------------------------------------------------------------

void GameplayMgr::Release(ry::Vec2 finger, bool tap) {
    // Holding ends here whatever the gesture was, before the result is looked at.
    DestroyDragJoint();
    if (categorySelected_ == CategoryItemType::Power) DespawnPowerItem();

    switch (resultPointerDown_) {
        case HandPointerDownResult::Move:
            // Lifting the finger after a pan places nothing.
            if (tap) SpawnItemAtPos(finger);
            break;
        case HandPointerDownResult::ItemUI:
            if (touch_.objectDrag) PlaceDraggedOutItem(finger);
            break;
        case HandPointerDownResult::Object:
            if (touch_.hitObject)
                if (IGeneralObject* item = touch_.hitObject->GetComponent<IGeneralObject>()) item->DropObject();
            if (categorySelected_ == CategoryItemType::Tool) {
                if (lineConnectPreview_) SimplePool::Despawn(lineConnectPreview_.Get());
                lineConnectPreview_ = nullptr;
                // Either end may be missing, and both may be the same item; hiding its highlight
                // twice is the worst that comes of it.
                for (ry::GameObject* end : {touch_.hitObject.Get(), touch_.hitTargetObject.Get()})
                    if (end)
                        if (IGeneralObject* item = end->GetComponent<IGeneralObject>()) item->HideHighLight();
                touch_.worldTouchPos = finger;
                // Runs after the preview is gone but while the hits are still stored, as they are
                // its input.
                MakeConnection2Object(touch_.worldTouchPos);
            }
            break;
        default: break;
    }

    resultPointerDown_ = HandPointerDownResult::None;
    RectMultilSelectController* c = rectController();
    // Must come before HideRectangleSelection: the rectangle still being active is the sign that
    // this gesture was a rectangle selection.
    if (c && rectangleObject_ && rectangleObject_->activeSelf() && c->totalObjectSelected > 0) ShowMenuActionMultilObject();
    HideRectangleSelection();
    if (screens_.hideMenuMiniAction) screens_.hideMenuMiniAction();
}

void GameplayMgr::PlaceDraggedOutItem(ry::Vec2 finger) {
    ry::GameObject* go = touch_.objectDrag.Get();
    // Let go of before the object is placed or destroyed, so a later cancel can't destroy an item
    // that is already part of the scene.
    touch_.objectDrag = nullptr;
    const ObjectID id = objectID_;
    touch_.worldTouchPos = finger;
    // A new item let go inside the ground or off the map is thrown away.
    const char* refusal = !IsPointInsideMap(finger) ? kRefusedOutsideMap : IsPointInGround(finger) ? "ground" : nullptr;
    // Another item under the finger is no reason for refusal here, whereas SpawnItemAtPos turns
    // down a tap on one.
    if (refusal) {
        GameEventLog::Emit("itemRefused", {{"objectID", EnumToString(id)}, {"reason", refusal}});
        ry::Destroy(go);
        return;
    }
    if (ILiveObject* live = go->GetComponent<ILiveObject>()) {
        live->EndDrag();
        // Only a human takes its layer off the free list; the alien leaves it
        // free, as when it is placed by a tap (nothing would ever give it back).
        if (touch_.dragLayer >= 0) registry_.TakeHumanLayer(*go, touch_.dragLayer);
        // As with a tap, a living object goes into the living list as well as the general one
        // below.
        registry_.AddLiving(*go);
    } else if (IGeneralObject* item = go->GetComponent<IGeneralObject>()) {
        item->EndDrag();
    }
    touch_.dragLayer = -1;
    registry_.Add(*go);
    GameEventLog::Emit("itemSpawned", {{"objectID", EnumToString(id)}, {"x", finger.x}, {"y", finger.y}});
}

// Ends the gesture as Release does, but places nothing, makes no connection and opens no menu. A
// held item is still dropped, since HoldObject was called on it.
void GameplayMgr::CancelGesture() {
    DestroyDragJoint();
    if (resultPointerDown_ == HandPointerDownResult::Object && touch_.hitObject)
        if (IGeneralObject* item = touch_.hitObject->GetComponent<IGeneralObject>()) item->DropObject();
    // An item half pulled out of the menu is not placed.
    if (touch_.objectDrag) ry::Destroy(touch_.objectDrag.Get());
    touch_.objectDrag = nullptr;
    // The layer was picked but not yet taken from the free list, so forgetting the number is
    // enough.
    touch_.dragLayer = -1;
    if (lineConnectPreview_) SimplePool::Despawn(lineConnectPreview_.Get());
    lineConnectPreview_ = nullptr;
    resultPointerDown_ = HandPointerDownResult::None;
    HideRectangleSelection();
}

// --- connectors ----------------------------------------------------------------------

void GameplayMgr::MakeConnection2Object(ry::Vec2 releasePoint) {
    // A connector has to start on an item; the end is optional.
    if (!touch_.hitResult || !touch_.hitObject) return;
    // The ends point into touch_ and own nothing, so they are good for this call only. When the
    // finger lifts over empty space, end and endItem are null and releasePoint alone says where it
    // stopped.
    const ConnectorEnds ends{.start = &*touch_.hitResult,
                             .startItem = touch_.hitObject.Get(),
                             .end = touch_.hitTargetConnect ? &*touch_.hitTargetConnect : nullptr,
                             .endItem = touch_.hitTargetObject.Get(),
                             .releasePoint = releasePoint};
    PrefabsMgr* prefabs = GameMgr::instance ? GameMgr::instance->prefabMgr.get() : nullptr;
    std::optional<Connector> made = MakeConnector(scene(), prefabs, itemSelected_, ends);
    // No connector was made, so nothing is registered and no event is sent.
    if (!made) return;
    // Two undo steps: the piece first, then the joint.
    registry_.Add(*made->carrier);
    registry_.Add(*made->piece);
    // One event covers the carrier and the piece, although they are registered separately.
    GameEventLog::Emit("itemSpawned",
                       {{"objectID", EnumToString(itemSelected_)}, {"x", releasePoint.x}, {"y", releasePoint.y}});
}

}  // namespace game
