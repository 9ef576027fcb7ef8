/*
 * Builds the objects the game needs before its first frame and then starts the hub. The hub and
 * the sandbox root are created inactive, so components can be added and fields wired before any of
 * them wakes. Cameras and canvases follow, and activating the hub at the end runs GameMgr's
 * start-up against the complete scene.
 */
#include "game/shell/first_scene.hpp"

#include "engine/core/scene.hpp"
#include "engine/platform/engine_host.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/component_registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/data/built_in_physics_layers.hpp"
#include "game/sandbox/gameplay_mgr.hpp"
#include "game/shell/game_components.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/popup_mgr.hpp"

namespace game {

namespace {

// Half the visible world height at the start-up zoom, world units.
constexpr float kStartOrthographicSize = 5.0f;
// The loading canvas draws over every screen canvas.
constexpr int kLoadingSortOrder = static_cast<int>(CanvasType::CanvasPopupGeneral) + 1;

// The object is persistent, like the hub and the cameras. A higher sort order draws in front.
ry::GameObject* CreateCanvas(ry::Scene& scene, const char* name, int sortOrder) {
    ry::GameObject* go = scene.CreateObject(name);
    go->SetPersistent(true);
    go->AddComponent<ry::Canvas>()->sortOrder = sortOrder;
    return go;
}

ry::RectTransform* AddStretchedRect(ry::GameObject& go) {
    auto* rt = go.AddComponent<ry::RectTransform>();
    rt->Stretch();
    return rt;
}

// A dark full-screen picture with a caption, shown until the home screen opens.
void CreateLoadingPicture(ry::Scene& scene, ry::GameObject& canvas) {
    ry::GameObject* loading = scene.CreateObject(PopupMgr::kLoadingObjectName, &canvas);
    AddStretchedRect(*loading);
    loading->AddComponent<ry::Image>()->color = ry::Color::FromBytes(34, 28, 24);
    ry::GameObject* label = scene.CreateObject("txt_loading", loading);
    auto* rt = label->AddComponent<ry::RectTransform>();
    // Unlike the picture behind it, the caption has a fixed box of 600 by 80 and does not stretch
    // with the screen.
    rt->SetSizeDelta({600, 80});
    auto* text = label->AddComponent<ry::Text>();
    text->text = "Loading...";
    text->fontSize = 40;
    text->raycastTarget = false;
}

// Both cameras get the same orthographic size. It is half the height, so 5 shows 10 world units
// from top to bottom. The hub later works out the visible world size from the main one.
void CreateCameras(ry::Scene& scene, GameMgr& hub) {
    ry::GameObject* main = scene.CreateObject("Main Camera");
    main->SetTag("MainCamera");
    main->SetPersistent(true);
    auto* camera = main->AddComponent<ry::Camera>();
    camera->SetOrthographicSize(kStartOrthographicSize);
    hub.mainCamera = camera;
    // Mirrors the start-up view for screen/world conversions; never draws.
    ry::GameObject* still = scene.CreateObject("camStatic");
    still->SetPersistent(true);
    auto* stillCamera = still->AddComponent<ry::Camera>();
    stillCamera->SetOrthographicSize(kStartOrthographicSize);
    stillCamera->SetRendersScene(false);
}

}  // namespace

GameMgr* BuildFirstScene(ry::EngineHost& host) {
    InstallBuiltInPhysicsLayers();
    // The component types must be known before the hub wakes, since its start-up registers the
    // item templates that name them.
    RegisterGameComponents(ry::ComponentRegistry::Get());
    const ry::Vec2 screen = host.screenSize();
    // GameMgr reads this size while waking to choose the render size, so it has to be set before
    // the hub is activated.
    ry::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ry::Scene& scene = host.scene();

    // The hub wakes last, once everything it looks for exists.
    ry::GameObject* hubObject = scene.CreateObject("GameMgr", nullptr, false);
    // Adding the component to an inactive object holds back Awake until the activation below.
    auto* hub = hubObject->AddComponent<GameMgr>();

    ry::GameObject* gameplay = scene.CreateObject("gameplayObject", hubObject, false);
    gameplay->AddComponent<GameplayMgr>();
    // Has to be wired before the hub wakes: Awake activates this object, and logs an error if
    // there is none.
    hub->gameplayObject = gameplay;

    CreateCameras(scene, *hub);

    // Screen layers, back to front in CanvasType order.
    for (CanvasType type : {CanvasType::CanvasMainHome, CanvasType::CanvasPopupHome, CanvasType::CanvasGameplay,
                            CanvasType::CanvasPopupGameplay, CanvasType::CanvasPopupGeneral})
        CreateCanvas(scene, PopupMgr::CanvasObjectName(type), static_cast<int>(type));
    ry::GameObject* loadingCanvas = CreateCanvas(scene, PopupMgr::kLoadingCanvasName, kLoadingSortOrder);
    CreateLoadingPicture(scene, *loadingCanvas);

    hubObject->SetActive(true);
    // The hub is returned even when its start-up failed.
    return hub;
}

}  // namespace game
