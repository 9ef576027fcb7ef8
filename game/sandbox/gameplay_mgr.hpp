#pragma once
// The sandbox: the component on the hub's sandbox object that opens a map,
// turns item-menu choices and touches into items in the scene, keeps the
// registries of live items (the undo stack, the living beings and the pool of
// 13 human physics layers), deletes and undoes, and answers the target searches
// other items use.
//
// The touch routine (gameplay_touch.cpp) reads the fingers once per frame while a
// map is open: tap to place, drag an item, drag a new item out of the item menu,
// long press into the selection rectangle, draw a connector, hold a power, double
// tap, pan and pinch.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/input/touch.hpp"
#include "engine/physics/physics_queries.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/hand_pointer_down_result.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/enums/team_living_type.hpp"
#include "game/sandbox/sandbox_screens.hpp"

namespace ry {
class Camera;
class RigidBody;
class RelativeJoint;
class SpriteRenderer;
class Joint;
}  // namespace ry

namespace game {

class RectMultilSelectController;
class ILiveObject;

class GameplayMgr : public ry::Component {
public:
    static constexpr int kHumanLayerCount = 13;
    // Radius of the item pick under a finger, world units.
    static constexpr float kPickRadius = 0.12f;
    // Pinch zoom range of the camera's orthographic size.
    static constexpr float kMinCameraSize = 0.5f;
    static constexpr float kMaxCameraSize = 5.0f;
    // Menu drag-out waits this long (real time) before looking at the finger.
    static constexpr float kDragOutWaitSeconds = 0.1f;
    // Easing factor of the drag anchor, dragged items and the panning camera.
    static constexpr float kEaseFactor = 0.8f;
    // The floating message shown when every human layer is taken.
    static constexpr const char* kLimitHumanMessage = "Limit Human";

    GameplayMgr();
    ~GameplayMgr() override;

    // --- fields, in the document's order ----------------------------------------
    ry::Ref<ry::RigidBody> rigiTarget;
    ry::Ref<ry::Camera> mainCam;
    HandPointerDownResult resultPointerDown = HandPointerDownResult::None;
    int configLayerHuman[kHumanLayerCount] = {};
    std::vector<int> layerHumanAvailables;
    ObjectID objectID = ObjectID::None;
    ry::Ref<ry::GameObject> goMap;
    ry::Vec2 minBoundMap;
    ry::Vec2 maxBoundMap;
    float screenRatio = 1;
    ry::Ref<ry::Camera> camStatic;
    std::vector<ry::Ref<ry::GameObject>> livingObjects;
    std::vector<ry::Ref<ry::GameObject>> allObjects;
    ry::Ref<ry::GameObject> objectSelected;
    ry::Ref<ry::GameObject> lastObjectSelected;
    float lastTimeObjectSelected = -1000;
    bool isCamFollowingObject = false;
    CategoryItemType categorySelected = CategoryItemType::Living;
    ObjectID itemSelected = ObjectID::None;
    ry::Ref<ry::GameObject> lineConnectPreview;
    ry::Ref<ry::GameObject> itemPowerTemp;
    ry::Ref<ry::SpriteRenderer> rectangeMultilSelect;
    std::vector<ry::Ref<ry::GameObject>> multilObjectSelected;
    ry::RoutineHandle corouCamFollow;
    ry::Ref<ry::RelativeJoint> relativeJointHoldObject;

    // --- scene flow ----------------------------------------------------------------
    void EnterGame(int indexMap);
    void ResetGame();
    void ClearEverything();

    // --- item menu -----------------------------------------------------------------
    // The item menu's choice; id None clears it.
    void ClickItem(CategoryItemType categoryItem, ObjectID id);
    // An item button was pressed: this touch may become a drag-out of that item.
    void OnPointerDownItem(ObjectID id);
    void OnPointerUpItem(ObjectID id);

    // --- spawning ------------------------------------------------------------------
    // The chosen item at a world point, unless refused (ground, another item,
    // no free human layer, Power/Tool chosen, nothing chosen, action menu open).
    void SpawnItemAtPos(ry::Vec2 pos);
    void SpawnPowerItemAtPos(ry::Vec2 pos);
    void DespawnPowerItem();

    // --- registries ----------------------------------------------------------------
    void AddObjectToList(ry::GameObject& go);
    int CountObjectInMap(ObjectID id) const;
    int CountObjectInmapOfCategory(CategoryItemType categoryItemType) const;
    void DestroyObjectSelected();
    void Undo();

    // --- target searches -----------------------------------------------------------
    ry::GameObject* FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                          bool isLiving, bool isFront) const;
    ry::GameObject* FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                          TeamLivingType originTeam, bool isLiving) const;
    ry::GameObject* FindNearestHuman(ry::GameObject& trTarget, float radius) const;
    ry::GameObject* FindObjectNearest(ObjectID id, ry::Vec2 posTarget, float radius) const;

    // --- touch handling ------------------------------------------------------------
    // Releases the item held by the finger.
    void ForceDropObject();
    // The item pick under a point: a circle cast on the selectable layers.
    std::optional<ry::RaycastHit> CheckCastObject(ry::Vec2 posCast) const;

    // --- selection and menus (the action menu itself belongs to the screens) -------
    void ClearMultilSelected();
    void ShowMenuActionSingleObject();
    void ShowMenuActionMultilObject();
    void DoubleClickInSpace();

    // What the sandbox asks of the screens (filled by the shell's wiring).
    SandboxScreens& screens() { return screens_; }

    // --- inspection (tests, tools) -------------------------------------------------
    ry::GameObject* objectDrag() const { return objectDrag_.Get(); }
    RectMultilSelectController* rectController() const;
    // What the scene flow asked for: EnterGame and ResetGame calls from outside
    // (EnterGame's own reset is not counted), the last map, whether a map is open.
    int enterCount = 0;
    int resetCount = 0;
    int lastMap = -1;
    bool inGame = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The nearest registered living object within `radius` that `accept` allows.
    ry::GameObject* NearestLiving(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                  const std::function<bool(ry::GameObject&, ILiveObject*)>& accept) const;
    // One finger of this frame as the touch routine sees it, with its index in
    // the input's touch list (what the UI's over-UI test is asked with).
    struct FrameTouch {
        ry::Touch touch;
        int inputIndex = 0;
    };

    // Touch routine pieces (gameplay_touch.cpp).
    ry::Routine IeTouchRoutine();
    void ResetGestureRecord();
    void CollectTouches();
    void HandleTouches();
    void HandleOneTouch(const FrameTouch& ft);
    void HandleTwoTouches();
    float TwoFingerDistance() const;
    void StartPinch();
    void Zoom();
    void StopPinch();
    void TouchDown(const FrameTouch& ft);
    void TouchDownOnItem(ry::GameObject& item);
    void FinishMenuDragOut();
    void FingerMove(ry::Vec2 finger);
    void DragHeldItem(ry::Vec2 finger);
    void DrawConnectorPreview(ry::Vec2 finger);
    void PanCamera();
    void Release(ry::Vec2 finger);
    void PlaceDraggedOutItem(ry::Vec2 finger);
    void CancelGesture();
    void StartRectangleSelection();
    void HideRectangleSelection();
    ry::Vec2 ToWorld(const ry::Camera* cam, ry::Vec2 screen) const;
    bool IsOverUI(int touchIndex) const;

    // Connectors (gameplay_connect.cpp).
    void MakeConnection2Object(ry::Vec2 releasePoint);
    void DestroyDragJoint();

    // Helpers (gameplay_mgr.cpp).
    void LeaveMap();
    void CreateRectangleSelection();
    // A registry entry whose object still exists (not destroyed, not being destroyed).
    static bool Exists(const ry::Ref<ry::GameObject>& entry);
    // The human layer the sandbox handed to a human, or -1.
    int HumanLayerOf(const ry::GameObject& human) const;
    // The nearest object at or above `go` that allObjects lists, or null.
    ry::GameObject* RegisteredRootOf(ry::GameObject& go) const;
    void ComputeMapBounds();
    bool IsPointBlocked(ry::Vec2 pos) const;
    bool IsPointInGround(ry::Vec2 pos) const;
    ry::GameObject* CreateItem(ObjectID id, ry::Vec2 pos, float rotation);
    void SpawnLivingItem(ObjectID id, ry::Vec2 pos, float rotation, CategoryItemType category);
    bool IsFlipOn(CategoryItemType category) const;
    void ShowLimitHuman();
    void ShowTutorialAfterLiving();
    void ShowTutorialAfterItem(CategoryItemType category, ObjectID id);
    void ReturnHumanLayer(int layer);
    // Drops `go` from allObjects, and from livingObjects when `alsoLiving`.
    void RemoveFromLists(ry::GameObject* go, bool alsoLiving);
    void InstallKeyHandlers();
    void RemoveKeyHandlers();
    void OnPauseGame();

    SandboxScreens screens_;
    ry::RoutineHandle touchRoutine_;
    ry::EventToken pauseToken_ = 0;
    ry::EventToken resumeToken_ = 0;
    ry::EventToken keyToken_ = 0;
    ry::Ref<ry::GameObject> rectangleObject_;

    // The gesture record of the touch routine.
    std::optional<ry::RaycastHit> hitResult_;
    std::optional<ry::RaycastHit> hitTargetConnect_;
    ry::Ref<ry::GameObject> hitObject_;         // the item hit at touch-down (survives the hit record)
    ry::Ref<ry::GameObject> hitTargetObject_;   // the connector target under the finger
    bool isTouchNoMove_ = true;
    float timeTouchDown_ = 0;
    ry::Vec2 worldTouchPos_;
    ry::Vec2 startTouchDown_;
    ry::Ref<ry::GameObject> objectDrag_;
    ry::Vec2 currentPosCam_;
    ry::Vec2 startPosCam_;
    ry::Vec2 posTouchDownCamStatic_;
    float startPinchDistance_ = 0;
    float startCameraSize_ = 5;
    bool isStartScale_ = false;
    int fingerId1Touch_ = -1;
    bool dragOutPending_ = false;
    int dragOutFinger_ = -1;
    // The human layer handed to a human being pulled out of the menu (-1: none).
    int dragLayer_ = -1;
    bool touchDownOnUI_ = false;
    std::vector<FrameTouch> frameTouches_;
    // Fingers that went down outside the window.
    std::vector<int> ignoredFingers_;
    // Finger id of the touch-down the current gesture started with (-1: none seen).
    int gestureFinger_ = -1;
    // Which human layer each human was given (a human on a team layer still owns it).
    std::vector<std::pair<ry::Ref<ry::GameObject>, int>> humanLayerOwners_;
};

}  // namespace game
