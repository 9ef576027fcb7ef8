#pragma once
// The sandbox: the component on the hub's sandbox object that opens a map,
// turns item-menu choices and gestures into items in the scene, deletes and
// undoes, hands the selection to the action menu, and answers the target
// searches other items use. Its parts live beside it: the registries of live
// items and human layers (item_registry), the searches (target_search), the
// gestures (gesture_recogniser) and the connectors (connector_builder).
//
// While a map is open the touch routine (gameplay_touch.cpp) acts on the
// gestures of each frame: tap to place, drag an item, drag a new item out of
// the item menu, long press into the selection rectangle, draw a connector,
// hold a power, double tap, pan and pinch.

#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/physics_queries.hpp"
#include "game/core/enums/category_item_type.hpp"
#include "game/core/enums/hand_pointer_down_result.hpp"
#include "game/core/enums/object_id.hpp"
#include "game/core/enums/team_living_type.hpp"
#include "game/sandbox/gesture_recogniser.hpp"
#include "game/sandbox/item_registry.hpp"
#include "game/sandbox/sandbox_screens.hpp"

namespace ry {
class Camera;
class RigidBody;
class RelativeJoint;
class SpriteRenderer;
}  // namespace ry

namespace game {

class RectMultilSelectController;

class GameplayMgr : public ry::Component {
public:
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
    // Refusal reason reported for a spawn off the map.
    static constexpr const char* kRefusedOutsideMap = "outside map";
    // How far beyond the walls or below the floor an item counts as lost.
    static constexpr float kLostMargin = 0.5f;

    GameplayMgr();
    ~GameplayMgr() override;

    // --- scene flow ----------------------------------------------------------------
    void EnterGame(int indexMap);
    void ResetGame();
    void ClearEverything();
    // Whether a map is open, and which (-1 when none).
    bool inMap() const { return openMap_ >= 0; }
    int openMap() const { return openMap_; }
    // The map in the scene and its extent (the bounds of its colliders).
    ry::GameObject* goMap() const { return goMap_.Get(); }
    ry::Vec2 minBoundMap() const { return minBoundMap_; }
    ry::Vec2 maxBoundMap() const { return maxBoundMap_; }

    // --- item menu -----------------------------------------------------------------
    // The item menu's choice; id None clears it.
    void ClickItem(CategoryItemType categoryItem, ObjectID id);
    // An item button was pressed: this touch may become a drag-out of that item.
    void OnPointerDownItem(ObjectID id);
    void OnPointerUpItem(ObjectID id);
    CategoryItemType categorySelected() const { return categorySelected_; }
    ObjectID itemSelected() const { return itemSelected_; }
    // The item whose button is being pressed.
    ObjectID objectID() const { return objectID_; }

    // --- spawning ------------------------------------------------------------------
    // The chosen item at a world point, unless refused (ground, another item,
    // no free human layer, Power/Tool chosen, nothing chosen, action menu open).
    void SpawnItemAtPos(ry::Vec2 pos);
    void SpawnPowerItemAtPos(ry::Vec2 pos);
    void DespawnPowerItem();

    // --- registries ----------------------------------------------------------------
    // Pieces items make themselves (fragments, cluster parts) join the undo stack.
    void AddObjectToList(ry::GameObject& go) { registry_.Add(go); }
    int CountObjectInMap(ObjectID id) const { return registry_.CountObjectInMap(id); }
    int CountObjectInmapOfCategory(CategoryItemType category) const {
        return registry_.CountObjectInmapOfCategory(category);
    }
    void DestroyObjectSelected();
    // Items pushed through a wall or fallen out of the map are removed.
    void RemoveItemsLostOffTheMap();
    void Undo();
    const ItemRegistry::Entries& allObjects() const { return registry_.allObjects(); }
    const ItemRegistry::Entries& livingObjects() const { return registry_.livingObjects(); }
    const std::vector<int>& layerHumanAvailables() const { return registry_.layerHumanAvailables(); }
    const std::array<int, ItemRegistry::kHumanLayerCount>& configLayerHuman() const {
        return registry_.configLayerHuman();
    }

    // --- target searches (target_search.hpp) ---------------------------------------
    ry::GameObject* FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                          bool isLiving, bool isFront) const;
    ry::GameObject* FindNearestLiveObject(ry::GameObject& trTarget, float radius, ry::GameObject* excludeObj,
                                          TeamLivingType originTeam, bool isLiving) const;
    ry::GameObject* FindNearestHuman(ry::GameObject& trTarget, float radius) const;
    ry::GameObject* FindObjectNearest(ObjectID id, ry::Vec2 posTarget, float radius) const;

    // --- touches -------------------------------------------------------------------
    // Releases the item held by the finger.
    void ForceDropObject();
    // The item pick under a point: a circle cast on the selectable layers.
    std::optional<ry::RaycastHit> CheckCastObject(ry::Vec2 posCast) const;
    HandPointerDownResult resultPointerDown() const { return resultPointerDown_; }
    ry::RelativeJoint* relativeJointHoldObject() const { return relativeJointHoldObject_.Get(); }
    // The item being pulled out of the item menu.
    ry::GameObject* objectDrag() const { return touch_.objectDrag.Get(); }
    RectMultilSelectController* rectController() const;
    // Screen width / height, taken when the sandbox wakes.
    float screenRatio() const { return screenRatio_; }

    // --- selection and menus (the action menu itself belongs to the screens) -------
    ry::GameObject* objectSelected() const { return objectSelected_.Get(); }
    const ItemRegistry::Entries& multilObjectSelected() const { return multilObjectSelected_; }
    // The selection rectangle adds items as they enter it and removes them as
    // they leave; false when the item was already in (or not in) the selection.
    bool AddToSelection(ry::GameObject& item);
    bool RemoveFromSelection(const ry::GameObject& item);
    void ClearMultilSelected();
    void ShowMenuActionSingleObject();
    void ShowMenuActionMultilObject();
    void DoubleClickInSpace();
    // Distinct humans in the selection; with exactly one, its root becomes objectSelected.
    int GetTotalHumanSelected();
    // The item under a window point becomes the selection and its menu opens,
    // as after a double tap (the desktop's right click).
    void OpenMenuUnder(ry::Vec2 screen);

    // --- camera follow (camera_follow.cpp) -----------------------------------------
    // Every frame the camera moves most of the way to the average of the targets
    // still there, until none is left.
    void MakeCameraFollow(const ItemRegistry::Entries& targets);
    void DisableCamFollow();
    bool isCamFollowingObject() const { return isCamFollowingObject_; }

    // What the sandbox asks of the screens (filled by the shell's wiring).
    SandboxScreens& screens() { return screens_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Takes an item out of the sandbox as a deletion does, telling the event log why.
    void RemoveItem(ry::GameObject& root, const char* eventType);
    // What the gesture in progress is about, beyond the gesture itself.
    struct TouchTargets {
        std::optional<ry::RaycastHit> hitResult;         // the item hit at touch-down
        std::optional<ry::RaycastHit> hitTargetConnect;  // a connector's far end under the finger
        ry::Ref<ry::GameObject> hitObject;               // the item hit (outlives the hit record)
        ry::Ref<ry::GameObject> hitTargetObject;         // the connector target under the finger
        ry::Vec2 worldTouchPos;                          // last world point of the finger
        ry::Ref<ry::GameObject> objectDrag;              // an item pulled out of the item menu
        int dragLayer = -1;                              // the human layer handed to it (-1: none)
        bool dragOutPending = false;                     // a press on an item button waits to become one
        int dragOutFinger = -1;
        bool touchDownOnUI = false;
        ry::Vec2 startPosCam;            // camera position at touch-down
        ry::Vec2 posTouchDownCamStatic;  // the touch-down point through camStatic
        float startPinchDistance = 0;    // through camStatic
        float startCameraSize = 5;
    };

    void SelectSingleItem(ry::GameObject& item);
    ry::Routine IeCamFollow(ItemRegistry::Entries targets);

    // Touch routine pieces (gameplay_touch.cpp).
    ry::Routine IeTouchRoutine();
    void ResetTouchTargets();
    void HandleGestures();
    void ForgetTouchedItems();
    void TouchDown(const Gesture& press);
    void TouchDownOnItem(ry::GameObject& item);
    void FinishMenuDragOut();
    void FingerMove(const Gesture& drag);
    void DragHeldItem(ry::Vec2 finger);
    void DrawConnectorPreview(ry::Vec2 finger);
    void PanCamera(ry::Vec2 fingerScreen);
    // The nearest camera position to `aim` whose view stays inside the map.
    ry::Vec2 ClampCameraToMap(ry::Vec2 aim) const;
    void StartPinch(const Gesture& pinch);
    void Zoom(const Gesture& pinch);
    void StopPinch();
    void Release(ry::Vec2 finger, bool tap);
    void PlaceDraggedOutItem(ry::Vec2 finger);
    void CancelGesture();
    void StartRectangleSelection();
    void HideRectangleSelection();
    void MakeConnection2Object(ry::Vec2 releasePoint);
    void DestroyDragJoint();
    ry::Vec2 ToWorld(const ry::Camera* cam, ry::Vec2 screen) const;
    float PinchDistance(const Gesture& pinch) const;
    bool IsOverUI(int touchIndex) const;

    // Spawning pieces (gameplay_spawn.cpp).
    bool IsPointBlocked(ry::Vec2 pos) const;
    bool IsPointInGround(ry::Vec2 pos) const;
    // Within the map's extent (the bounds of its colliders); nothing is placed
    // outside it, where no ground would ever catch it.
    bool IsPointInsideMap(ry::Vec2 pos) const;
    ry::GameObject* CreateItem(ObjectID id, ry::Vec2 pos, float rotation);
    void SpawnLivingItem(ObjectID id, ry::Vec2 pos, float rotation, CategoryItemType category);
    bool IsFlipOn(CategoryItemType category) const;
    void ShowLimitHuman();
    void ShowTutorialAfterLiving();
    void ShowTutorialAfterItem(CategoryItemType category, ObjectID id);

    // Life pieces (gameplay_mgr.cpp).
    ry::Routine IeBuildMapsAhead();
    void LeaveMap();
    void CreateRectangleSelection();
    void ComputeMapBounds();
    void InstallKeyHandlers();
    void RemoveKeyHandlers();
    // The hooks items call upwards (gameplay_item_hooks.cpp).
    void InstallItemHooks();
    void RemoveItemHooks();
    void OnPauseGame();

    // The map and its extent.
    ry::Ref<ry::GameObject> goMap_;
    ry::Vec2 minBoundMap_;
    ry::Vec2 maxBoundMap_;
    int openMap_ = -1;
    // Cameras and the finger's drag anchor (a kinematic body).
    ry::Ref<ry::Camera> mainCam_;
    ry::Ref<ry::Camera> camStatic_;
    ry::Ref<ry::RigidBody> rigiTarget_;
    float screenRatio_ = 1;
    bool isCamFollowingObject_ = false;
    ry::RoutineHandle corouCamFollow_;
    // The item menu's choice and the button being pressed.
    CategoryItemType categorySelected_ = CategoryItemType::Living;
    ObjectID itemSelected_ = ObjectID::None;
    ObjectID objectID_ = ObjectID::None;
    // Registries, selection, and what the fingers hold.
    ItemRegistry registry_;
    ry::Ref<ry::GameObject> objectSelected_;
    ry::Ref<ry::GameObject> lastObjectSelected_;
    ItemRegistry::Entries multilObjectSelected_;
    HandPointerDownResult resultPointerDown_ = HandPointerDownResult::None;
    ry::Ref<ry::RelativeJoint> relativeJointHoldObject_;
    ry::Ref<ry::GameObject> lineConnectPreview_;
    ry::Ref<ry::GameObject> itemPowerTemp_;
    ry::Ref<ry::GameObject> rectangleObject_;
    ry::Ref<ry::SpriteRenderer> rectangeMultilSelect_;
    GestureRecogniser gestures_;
    TouchTargets touch_;
    // Running parts.
    SandboxScreens screens_;
    ry::RoutineHandle touchRoutine_;
    ry::EventToken pauseToken_ = 0;
    ry::EventToken resumeToken_ = 0;
    ry::EventToken keyToken_ = 0;
    ry::EventToken secondaryClickToken_ = 0;
};

}  // namespace game
