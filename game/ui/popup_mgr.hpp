#pragma once
// Screens and screen layers: the five canvases found by name in the first scene,
// the start-up loading picture, and showing and hiding screens by UIName.
//
// For now a screen instance is kept per UIName and reused once hidden; a screen
// whose template does not exist yet is only logged. Toasts and template preloading
// come with the full user interface.

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/core/enums/ui_name.hpp"

namespace ry {
class Template;
}

namespace game {

class GameMgr;

// One screen of the registry.
struct UIInfo {
    explicit UIInfo(std::string path = {}) : uiResoucePath(std::move(path)) {}
    const ry::Template* uiPrefab = nullptr;  // loaded when first shown
    std::string uiResoucePath;
    bool looked = false;  // the template was looked for (found or not)
    std::vector<ry::Ref<ry::GameObject>> instances;
};

class PopupMgr {
public:
    // Canvas object names, by CanvasType.
    static const char* CanvasObjectName(CanvasType type);
    static constexpr const char* kLoadingCanvasName = "CanvasLoading";
    static constexpr const char* kLoadingObjectName = "firstLoading";

    // Finds the canvases and the loading picture in the hub's scene and shows the
    // loading picture. A missing one is reported as a scene set-up error.
    explicit PopupMgr(GameMgr* gameMgr);

    // A new (or previously hidden) instance of the screen, stretched over the
    // canvas; popup canvases put it on top of their other screens. nullptr when
    // the screen has no template yet.
    ry::GameObject* ShowPopup(UIName popupname, CanvasType canvasType);
    // Hides the most recently shown instance that is still showing.
    void HidePopUp(UIName popupname);
    bool CheckPopupActive(UIName popupname) const;

    // CanvasHome with CanvasPopupHome, CanvasGameplay with CanvasPopupGameplay.
    void ActiveCanvasHome() { SetCanvasPair(trCanvasHome, trCanvasPopupHome, true); }
    void DeactiveCanvasHome() { SetCanvasPair(trCanvasHome, trCanvasPopupHome, false); }
    void ActiveCanvasGameplay() { SetCanvasPair(trCanvasGameplay, trCanvasPopupGameplay, true); }
    void DeactiveCanvasGameplay() { SetCanvasPair(trCanvasGameplay, trCanvasPopupGameplay, false); }

    void ShowLoading() { SetLoading(true); }
    void HideLoading() { SetLoading(false); }

    ry::GameObject* CanvasOf(CanvasType type) const;

    GameMgr* gameMgr = nullptr;
    ry::Ref<ry::GameObject> trCanvasHome;
    ry::Ref<ry::GameObject> trCanvasPopupHome;
    ry::Ref<ry::GameObject> trCanvasGameplay;
    ry::Ref<ry::GameObject> trCanvasPopupGameplay;
    ry::Ref<ry::GameObject> trCanvasPopupGeneral;
    ry::Ref<ry::GameObject> ObjectLoading;
    std::map<UIName, UIInfo> uiPrefabs;

private:
    static void SetCanvasPair(const ry::Ref<ry::GameObject>& a, const ry::Ref<ry::GameObject>& b, bool on);
    void SetLoading(bool visible);
    const ry::Template* TemplateOf(UIName name, UIInfo& info);
    ry::GameObject* Spawn(UIInfo& info, ry::GameObject& canvas);
};

}  // namespace game
