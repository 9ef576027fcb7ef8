// The sandbox touch routine: once per frame while a map is open it reads the
// fingers and turns them into gestures (tap to place, drag an item, drag a new
// item out of the item menu, long press into the selection rectangle, connector
// drawing, powers, double taps, panning and pinch zoom).
//
// Robustness beyond the plain gesture rules:
//  - a finger that goes down outside the window is ignored for its whole life;
//    one that wanders outside is read at the window's edge;
//  - moves and releases of a finger whose touch-down this routine never saw
//    (it went down before the map opened, or it is the finger left over from a
//    pinch) are ignored;
//  - three or more fingers are ignored;
//  - a canceled finger lets go of whatever it held.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/prefabs_mgr.hpp"
#include "game/core/simple_pool.hpp"
#include "game/objects/i_general_object.hpp"
#include "game/objects/i_live_object.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/sandbox/sandbox_items.hpp"
#include "game/sandbox/sandbox_stand_ins.hpp"
#include "game/sandbox/selection_rectangle.hpp"
#include "game/services/game_event_log.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

constexpr float kDragDeadZone = 0.03f;  // world units: closer than this, the anchor stays put
constexpr float kPinchDivisor = -1.5f;  // world units of finger spread per unit of camera size

ry::Vec2 EaseTowards(ry::Vec2 from, ry::Vec2 to) { return from + (to - from) * GameplayMgr::kEaseFactor; }

bool IsPaused() { return GameMgr::instance && GameMgr::instance->generalVariables && GameMgr::instance->generalVariables->isPauseGame; }

float Now() { return static_cast<float>(ry::Time::GameTime()); }

// Moves an object, through its body when it has one.
void PlaceObject(ry::GameObject& go, ry::Vec2 p) {
    if (auto* body = go.GetComponent<ry::RigidBody>()) body->SetPosition(p);
    else go.SetPosition(p);
}

}  // namespace

// --- conversions ---------------------------------------------------------------------

ry::Vec2 GameplayMgr::ToWorld(const ry::Camera* cam, ry::Vec2 screen) const {
    if (!cam) return screen;
    const ry::Input* input = scene().FindSystem<ry::Input>();
    const ry::Vec2 inputSize = input ? input->screenSize() : cam->pixelSize();
    const ry::Vec2 px = cam->pixelSize();
    const ry::Vec2 p{inputSize.x > 0 ? screen.x * px.x / inputSize.x : screen.x,
                     inputSize.y > 0 ? screen.y * px.y / inputSize.y : screen.y};
    return cam->ScreenToWorld(p);
}

bool GameplayMgr::IsOverUI(int touchIndex) const {
    const ry::UISystem* ui = scene().FindSystem<ry::UISystem>();
    return ui && ui->IsPointerOverUI(touchIndex);
}

// --- the routine ---------------------------------------------------------------------

void GameplayMgr::ResetGestureRecord() {
    hitResult_.reset();
    hitTargetConnect_.reset();
    hitObject_ = nullptr;
    hitTargetObject_ = nullptr;
    isTouchNoMove_ = true;
    timeTouchDown_ = 0;
    worldTouchPos_ = {};
    startTouchDown_ = {};
    objectDrag_ = nullptr;
    currentPosCam_ = {};
    startPosCam_ = {};
    posTouchDownCamStatic_ = {};
    startPinchDistance_ = 0;
    startCameraSize_ = mainCam ? mainCam->orthographicSize() : kMaxCameraSize;
    isStartScale_ = false;
    fingerId1Touch_ = -1;
    gestureFinger_ = -1;
    dragOutPending_ = false;
    touchDownOnUI_ = false;
    ignoredFingers_.clear();
}

ry::Routine GameplayMgr::IeTouchRoutine() {
    ResetGestureRecord();
    // Fingers are read from the next frame on: this frame's touches (the press that
    // opened the map) belong to whoever called EnterGame.
    co_await ry::NextFrame();
    for (;;) {
        HandleTouches();
        if (dragOutPending_) {
            // The press on an item button becomes a drag-out only if the finger pulls
            // sideways within this wait, which is not slowed by the time scale.
            dragOutPending_ = false;
            co_await ry::WaitRealSeconds(kDragOutWaitSeconds);
            FinishMenuDragOut();
        }
        GeneralVariables* gv = GameMgr::instance ? GameMgr::instance->generalVariables.get() : nullptr;
        if (gv && gv->isAdsShowOverlay) {
            // The touch that closed a full-screen ad never lifts in the scene.
            Release(worldTouchPos_);
            gv->isAdsShowOverlay = false;
        }
        co_await ry::NextFrame();
    }
}

void GameplayMgr::CollectTouches() {
    frameTouches_.clear();
    const ry::Input* input = scene().FindSystem<ry::Input>();
    if (!input) return;
    const ry::Vec2 size = input->screenSize();
    for (int i = 0; i < input->touchCount(); ++i) {
        ry::Touch t = input->GetTouch(i);
        const bool inside = t.position.x >= 0 && t.position.y >= 0 && t.position.x < size.x && t.position.y < size.y;
        auto ignored = std::find(ignoredFingers_.begin(), ignoredFingers_.end(), t.fingerId);
        if (t.phase == ry::TouchPhase::Began && !inside) {
            if (ignored == ignoredFingers_.end()) ignoredFingers_.push_back(t.fingerId);
            continue;
        }
        if (ignored != ignoredFingers_.end()) {
            if (!t.IsDown()) ignoredFingers_.erase(ignored);
            continue;
        }
        t.position = {std::clamp(t.position.x, 0.0f, std::max(0.0f, size.x - 1)),
                      std::clamp(t.position.y, 0.0f, std::max(0.0f, size.y - 1))};
        frameTouches_.push_back({t, i});
    }
}

void GameplayMgr::HandleTouches() {
    CollectTouches();
    switch (frameTouches_.size()) {
        case 0: {
            hitResult_.reset();
            hitTargetConnect_.reset();
            hitObject_ = nullptr;
            hitTargetObject_ = nullptr;
            resultPointerDown = HandPointerDownResult::None;
            DespawnPowerItem();
            objectDrag_ = nullptr;
            fingerId1Touch_ = -1;
            gestureFinger_ = -1;
            break;
        }
        case 1: HandleOneTouch(frameTouches_[0]); break;
        case 2: HandleTwoTouches(); break;
        default: break;  // three or more fingers: ignored
    }
}

void GameplayMgr::HandleOneTouch(const FrameTouch& ft) {
    const ry::Touch& touch = ft.touch;
    if (fingerId1Touch_ < 0) fingerId1Touch_ = touch.fingerId;
    const bool ownGesture = gestureFinger_ == touch.fingerId;
    switch (touch.phase) {
        case ry::TouchPhase::Began: TouchDown(ft); break;
        case ry::TouchPhase::Moved:
            if (ownGesture) FingerMove(ToWorld(mainCam.Get(), touch.position));
            break;
        case ry::TouchPhase::Ended:
            if (ownGesture) Release(ToWorld(mainCam.Get(), touch.position));
            gestureFinger_ = -1;
            break;
        case ry::TouchPhase::Canceled:
            ry::LogInfo("cancel 1 touch");
            if (ownGesture) CancelGesture();
            gestureFinger_ = -1;
            break;
        case ry::TouchPhase::Stationary: break;
    }
}

void GameplayMgr::HandleTwoTouches() {
    const FrameTouch& second = frameTouches_[1];
    for (int i = 0; i < 2; ++i) {
        const ry::Touch& touch = frameTouches_[static_cast<size_t>(i)].touch;
        const bool firstFinger = touch.fingerId == fingerId1Touch_ && gestureFinger_ == touch.fingerId;
        switch (touch.phase) {
            case ry::TouchPhase::Ended:
            case ry::TouchPhase::Canceled:
                if (firstFinger) {
                    Release(ToWorld(mainCam.Get(), frameTouches_[0].touch.position));
                    gestureFinger_ = -1;
                }
                StopPinch();
                break;
            case ry::TouchPhase::Moved:
                if (isStartScale_ && !IsOverUI(second.inputIndex)) Zoom();
                if (firstFinger) FingerMove(ToWorld(mainCam.Get(), frameTouches_[0].touch.position));
                break;
            case ry::TouchPhase::Began:
                if (i == 1 && !IsOverUI(second.inputIndex)) StartPinch();
                break;
            case ry::TouchPhase::Stationary: break;
        }
    }
}

float GameplayMgr::TwoFingerDistance() const {
    const ry::Vec2 a = ToWorld(camStatic.Get(), frameTouches_[0].touch.position);
    const ry::Vec2 b = ToWorld(camStatic.Get(), frameTouches_[1].touch.position);
    return ry::Distance(a, b);
}

void GameplayMgr::StartPinch() {
    if (!mainCam) return;
    startPinchDistance_ = TwoFingerDistance();
    startCameraSize_ = mainCam->orthographicSize();
    isStartScale_ = true;
}

void GameplayMgr::Zoom() {
    if (!mainCam) return;
    const float d = TwoFingerDistance();
    mainCam->SetOrthographicSize(
        std::clamp(startCameraSize_ + (d - startPinchDistance_) / kPinchDivisor, kMinCameraSize, kMaxCameraSize));
}

void GameplayMgr::StopPinch() {
    if (isStartScale_ && mainCam) GameEventLog::Emit("pinch", {{"size", mainCam->orthographicSize()}});
    isStartScale_ = false;
}

// --- touch-down ----------------------------------------------------------------------

void GameplayMgr::TouchDown(const FrameTouch& ft) {
    const ry::Touch& touch = ft.touch;
    hitResult_.reset();
    hitTargetConnect_.reset();
    hitObject_ = nullptr;
    hitTargetObject_ = nullptr;
    timeTouchDown_ = Now();
    isTouchNoMove_ = true;
    gestureFinger_ = touch.fingerId;
    const ry::Vec2 world = ToWorld(mainCam.Get(), touch.position);
    startTouchDown_ = world;

    touchDownOnUI_ = IsOverUI(ft.inputIndex);
    if (touchDownOnUI_) {
        if (resultPointerDown == HandPointerDownResult::ItemUI) {
            worldTouchPos_ = world;
            dragOutFinger_ = touch.fingerId;
            dragOutPending_ = true;
        } else {
            resultPointerDown = HandPointerDownResult::None;
        }
        return;
    }
    worldTouchPos_ = world;

    if (categorySelected == CategoryItemType::Power) {
        ClearMultilSelected();
        SpawnPowerItemAtPos(worldTouchPos_);
        resultPointerDown = HandPointerDownResult::None;
        return;
    }

    hitResult_ = CheckCastObject(worldTouchPos_);
    ry::GameObject* item = hitResult_ && hitResult_->gameObject ? ItemObjectOf(*hitResult_->gameObject) : nullptr;
    if (item) {
        TouchDownOnItem(*item);
        return;
    }
    hitResult_.reset();

    // Empty space.
    const float now = Now();
    if (now - lastTimeObjectSelected < GameConfig::deltaTimeDoubleClick) DoubleClickInSpace();
    resultPointerDown = HandPointerDownResult::Move;
    lastTimeObjectSelected = now;
    // camStatic takes the zoom first: the touch-down point and the later pan moves
    // must be converted at the same size, or the first pan after a pinch jumps.
    if (camStatic && mainCam) camStatic->SetOrthographicSize(mainCam->orthographicSize());
    posTouchDownCamStatic_ = ToWorld(camStatic.Get(), touch.position);
    startPosCam_ = mainCam ? mainCam->position() : ry::Vec2{};
}

void GameplayMgr::TouchDownOnItem(ry::GameObject& item) {
    hitObject_ = &item;
    IGeneralObject* general = item.GetComponent<IGeneralObject>();
    resultPointerDown = HandPointerDownResult::Object;
    if (rigiTarget) rigiTarget->SetPosition(worldTouchPos_);

    const bool paused = IsPaused();
    if (!paused) {
        DestroyDragJoint();
        if (ry::RigidBody* body = hitResult_->rigidbody; body && rigiTarget) {
            // The item is pulled towards the finger but turns freely.
            auto* joint = body->gameObject().AddComponent<ry::RelativeJoint>();
            joint->SetAutoConfigureOffset(true);
            joint->SetCorrectionScale(0.2f);
            joint->SetConnectedBody(rigiTarget.Get());
            joint->SetMaxForce(100000);
            joint->SetMaxTorque(0);
            relativeJointHoldObject = joint;
        }
    }
    general->HoldObject();

    if (paused) {
        // While paused a tap toggles the item in the selection.
        auto it = std::find(multilObjectSelected.begin(), multilObjectSelected.end(), &item);
        if (it != multilObjectSelected.end()) {
            general->HideHighLight();
            multilObjectSelected.erase(it);
        } else {
            general->ShowHighLight(GameConfig::ColorHighlightYellow.ToColor());
            multilObjectSelected.emplace_back(&item);
        }
        if (multilObjectSelected.size() == 1) {
            objectSelected = multilObjectSelected.front();
            ShowMenuActionSingleObject();
        } else if (multilObjectSelected.size() > 1) {
            ShowMenuActionMultilObject();
        }
    } else {
        const float now = Now();
        if (lastObjectSelected == &item && now - lastTimeObjectSelected < GameConfig::deltaTimeDoubleClick) {
            if (objectSelected)
                if (IGeneralObject* old = objectSelected->GetComponent<IGeneralObject>()) old->HideHighLight();
            // (A part of a vehicle stands for the whole vehicle once vehicles exist.)
            objectSelected = &item;
            ClearMultilSelected();
            multilObjectSelected.emplace_back(&item);
            ShowMenuActionSingleObject();
        }
        lastObjectSelected = &item;
        lastTimeObjectSelected = now;
    }

    if (categorySelected == CategoryItemType::Tool) {
        general->ShowHighLight(GameConfig::ColorHighlightBlue.ToColor());
        if (lineConnectPreview) SimplePool::Despawn(lineConnectPreview.Get());
        lineConnectPreview = nullptr;
        if (GameMgr::instance && GameMgr::instance->prefabMgr)
            lineConnectPreview =
                SimplePool::Spawn(GameMgr::instance->prefabMgr->GetPrefab(PrefabName::LineConnectPreview), hitResult_->point, 0);
        if (lineConnectPreview) lineConnectPreview->SetLocalScale({0, 1});
    }
}

// --- menu drag-out -------------------------------------------------------------------

void GameplayMgr::FinishMenuDragOut() {
    const ry::Input* input = scene().FindSystem<ry::Input>();
    const int index = input ? input->IndexOfFinger(dragOutFinger_) : -1;
    // The finger may have lifted during the wait: then it was a plain button press.
    if (index < 0 || !input->GetTouch(index).IsDown()) {
        resultPointerDown = HandPointerDownResult::None;
        gestureFinger_ = -1;
        return;
    }
    const ry::Vec2 now = ToWorld(mainCam.Get(), input->GetTouch(index).position);
    const float dx = now.x - worldTouchPos_.x;
    const float dy = std::fabs(now.y - worldTouchPos_.y);
    const float size = mainCam ? mainCam->orthographicSize() : kMaxCameraSize;
    const bool sideways = dx > size * GameConfig::MinDistanceDragObject / 5.0f && dx > GameConfig::PercentXYDragObject * dy;
    if (!sideways) {
        resultPointerDown = HandPointerDownResult::None;
        return;
    }
    if (GameConfig::IsLivingItem(objectID) && layerHumanAvailables.empty()) {
        ShowLimitHuman();
        GameEventLog::Emit("itemRefused", {{"objectID", EnumToString(objectID)}, {"reason", kLimitHumanMessage}});
        return;
    }
    worldTouchPos_ = now;
    ry::GameObject* go = CreateItem(objectID, now, 0);
    objectDrag_ = go;
    dragLayer_ = -1;
    if (!go) return;
    if (GameConfig::IsHuman(objectID)) {
        dragLayer_ = layerHumanAvailables.front();
        if (ILiveObject* live = go->GetComponent<ILiveObject>()) live->SetInitLayer(dragLayer_);
    }
    if (IGeneralObject* item = go->GetComponent<IGeneralObject>()) item->BeginDrag();
}

// --- finger move ---------------------------------------------------------------------

void GameplayMgr::FingerMove(ry::Vec2 finger) {
    // Long press on the scene, then a move: rectangle selection from the touch-down point.
    const bool inScene = !touchDownOnUI_ && resultPointerDown != HandPointerDownResult::ItemUI;
    if (inScene && !hitObject_ && resultPointerDown != HandPointerDownResult::MultilSelect &&
        itemSelected != ObjectID::Pull && isTouchNoMove_ &&
        Now() - timeTouchDown_ > GameConfig::MaxDeltaTimeTouchDragSelect) {
        DestroyDragJoint();
        if (categorySelected == CategoryItemType::Power) DespawnPowerItem();
        ClearMultilSelected();
        StartRectangleSelection();
        resultPointerDown = HandPointerDownResult::MultilSelect;
    }

    worldTouchPos_ = finger;
    if (ry::Distance(worldTouchPos_, startTouchDown_) > GameConfig::MaxDeltaDistanceTouchClick) isTouchNoMove_ = false;

    switch (resultPointerDown) {
        case HandPointerDownResult::None:
            if (categorySelected == CategoryItemType::Power && itemPowerTemp) {
                if (itemSelected == ObjectID::Fire) {
                    const ry::Vec2 d = finger - itemPowerTemp->position();
                    itemPowerTemp->SetRotation(std::atan2(d.y, d.x) * ry::kRad2Deg - 90.0f);
                } else if (itemSelected == ObjectID::Pull) {
                    PlaceObject(*itemPowerTemp, finger);
                }
            }
            break;
        case HandPointerDownResult::Object:
            if (categorySelected == CategoryItemType::Tool) DrawConnectorPreview(finger);
            else DragHeldItem(finger);
            break;
        case HandPointerDownResult::ItemUI:
            if (objectDrag_ && ry::Distance(objectDrag_->position(), finger) > kDragDeadZone)
                PlaceObject(*objectDrag_, EaseTowards(objectDrag_->position(), finger));
            break;
        case HandPointerDownResult::Move:
            if (!isCamFollowingObject) PanCamera();
            break;
        case HandPointerDownResult::MultilSelect:
            if (rectangeMultilSelect) rectangeMultilSelect->SetSize(finger - startTouchDown_);
            if (RectMultilSelectController* c = rectController()) c->FitColliderToSprite();
            break;
    }
}

void GameplayMgr::DragHeldItem(ry::Vec2 finger) {
    if (rigiTarget && ry::Distance(rigiTarget->position(), finger) > kDragDeadZone)
        rigiTarget->SetPosition(EaseTowards(rigiTarget->position(), finger));
    // No physics while paused: the item itself follows the finger.
    if (IsPaused() && hitObject_) PlaceObject(*hitObject_, EaseTowards(hitObject_->position(), finger));
}

void GameplayMgr::DrawConnectorPreview(ry::Vec2 finger) {
    if (!lineConnectPreview) return;
    const ry::Vec2 d = finger - lineConnectPreview->position();
    lineConnectPreview->SetRotation(std::atan2(d.y, d.x) * ry::kRad2Deg);
    lineConnectPreview->SetLocalScale({ry::Distance(finger, lineConnectPreview->position()), 1});

    auto hit = CheckCastObject(finger);
    ry::GameObject* target = hit && hit->gameObject ? ItemObjectOf(*hit->gameObject) : nullptr;
    if (target) {
        if (hitTargetObject_ && hitTargetObject_ != target && hitTargetObject_ != hitObject_)
            hitTargetObject_->GetComponent<IGeneralObject>()->HideHighLight();
        hitTargetConnect_ = hit;
        hitTargetObject_ = target;
        if (target != hitObject_)
            target->GetComponent<IGeneralObject>()->ShowHighLight(GameConfig::ColorHighlightBlue.ToColor());
    } else if (hitTargetObject_ || hitTargetConnect_) {
        if (hitTargetObject_ && hitTargetObject_ != hitObject_)
            hitTargetObject_->GetComponent<IGeneralObject>()->HideHighLight();
        hitTargetConnect_.reset();
        hitTargetObject_ = nullptr;
    }
}

void GameplayMgr::PanCamera() {
    if (!mainCam || !camStatic || frameTouches_.empty()) return;
    const ry::Vec2 f = ToWorld(camStatic.Get(), frameTouches_[0].touch.position);
    ry::Vec2 aim = startPosCam_ - f + posTouchDownCamStatic_;
    const float s = mainCam->orthographicSize();
    // A map narrower than the view pins the camera to the map's middle.
    auto clampAxis = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
    aim.x = clampAxis(aim.x, minBoundMap.x + s * screenRatio, maxBoundMap.x - s * screenRatio);
    aim.y = clampAxis(aim.y, minBoundMap.y + s, maxBoundMap.y - s);
    currentPosCam_ = aim;
    mainCam->SetPosition(EaseTowards(mainCam->position(), aim));
}

// --- rectangle -----------------------------------------------------------------------

void GameplayMgr::StartRectangleSelection() {
    if (!rectangleObject_) return;
    RectMultilSelectController* c = rectController();
    if (rectangeMultilSelect) rectangeMultilSelect->SetSize({0, 0});
    if (c) c->FitColliderToSprite();
    rectangleObject_->SetPosition(startTouchDown_);
    rectangleObject_->SetActive(true);
    if (c) c->isIgnoreTrigger = false;
    GameEventLog::Emit("selectionStarted", {{"x", startTouchDown_.x}, {"y", startTouchDown_.y}});
}

void GameplayMgr::HideRectangleSelection() {
    if (!rectangleObject_) return;
    if (RectMultilSelectController* c = rectController()) c->isIgnoreTrigger = true;
    rectangleObject_->SetActive(false);
}

// --- release -------------------------------------------------------------------------

void GameplayMgr::Release(ry::Vec2 finger) {
    DestroyDragJoint();
    if (categorySelected == CategoryItemType::Power) DespawnPowerItem();

    switch (resultPointerDown) {
        case HandPointerDownResult::Move:
            if (isTouchNoMove_ && Now() - timeTouchDown_ < GameConfig::MaxDeltaTimeTouchSpawnItem) SpawnItemAtPos(finger);
            break;
        case HandPointerDownResult::ItemUI:
            if (objectDrag_) PlaceDraggedOutItem(finger);
            break;
        case HandPointerDownResult::Object:
            if (hitObject_)
                if (IGeneralObject* item = hitObject_->GetComponent<IGeneralObject>()) item->DropObject();
            if (categorySelected == CategoryItemType::Tool) {
                if (lineConnectPreview) SimplePool::Despawn(lineConnectPreview.Get());
                lineConnectPreview = nullptr;
                if (hitObject_)
                    if (IGeneralObject* item = hitObject_->GetComponent<IGeneralObject>()) item->HideHighLight();
                if (hitTargetObject_)
                    if (IGeneralObject* item = hitTargetObject_->GetComponent<IGeneralObject>()) item->HideHighLight();
                worldTouchPos_ = finger;
                MakeConnection2Object(worldTouchPos_);
            }
            break;
        default: break;
    }

    resultPointerDown = HandPointerDownResult::None;
    RectMultilSelectController* c = rectController();
    if (c && rectangleObject_ && rectangleObject_->activeSelf() && c->totalObjectSelected > 0) ShowMenuActionMultilObject();
    HideRectangleSelection();
    SandboxStandIns::HideMenuMiniAction();
}

void GameplayMgr::PlaceDraggedOutItem(ry::Vec2 finger) {
    ry::GameObject* go = objectDrag_.Get();
    objectDrag_ = nullptr;
    const ObjectID id = objectID;
    worldTouchPos_ = finger;
    // A new item let go inside the ground is thrown away.
    if (IsPointInGround(finger)) {
        GameEventLog::Emit("itemRefused", {{"objectID", EnumToString(id)}, {"reason", "ground"}});
        ry::Destroy(go);
        return;
    }
    if (ILiveObject* live = go->GetComponent<ILiveObject>()) {
        live->EndDrag();
        // Only a human takes its layer off the free list; the alien leaves it
        // free, as when it is placed by a tap (nothing would ever give it back).
        if (dragLayer_ >= 0) {
            auto it = std::find(layerHumanAvailables.begin(), layerHumanAvailables.end(), dragLayer_);
            if (it != layerHumanAvailables.end()) layerHumanAvailables.erase(it);
            humanLayerOwners_.emplace_back(go, dragLayer_);
        }
        livingObjects.emplace_back(go);
    } else if (IGeneralObject* item = go->GetComponent<IGeneralObject>()) {
        item->EndDrag();
    }
    dragLayer_ = -1;
    allObjects.emplace_back(go);
    GameEventLog::Emit("itemSpawned", {{"objectID", EnumToString(id)}, {"x", finger.x}, {"y", finger.y}});
}

void GameplayMgr::CancelGesture() {
    DestroyDragJoint();
    if (resultPointerDown == HandPointerDownResult::Object && hitObject_)
        if (IGeneralObject* item = hitObject_->GetComponent<IGeneralObject>()) item->DropObject();
    // An item half pulled out of the menu is not placed.
    if (objectDrag_) ry::Destroy(objectDrag_.Get());
    objectDrag_ = nullptr;
    dragLayer_ = -1;
    if (lineConnectPreview) SimplePool::Despawn(lineConnectPreview.Get());
    lineConnectPreview = nullptr;
    resultPointerDown = HandPointerDownResult::None;
    HideRectangleSelection();
}

}  // namespace game
