#pragma once
// Screens and screen layers: the five canvases found by name in the first scene,
// the start-up loading picture, the registry of screens (UIName to template),
// showing and hiding screens through the object pool, switching the home and
// gameplay canvas pairs, and the short-lived text toasts ("UI/PopupText").
//
// Every ShowPopup spawns an instance from the pool, also when one is already
// showing (a second tutorial stacks on top of the first); HidePopUp returns the
// most recently shown instance that is still showing.

#include <functional>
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
    const ry::Template* uiPrefab = nullptr;  // loaded when first needed
    std::string uiResoucePath;
    bool looked = false;  // the template was looked for (found or not)
    // Instances handed out by ShowPopup, oldest first (HidePopUp takes the newest
    // still showing, so a stack of popups closes from the top).
    std::vector<ry::Ref<ry::GameObject>> shown;
};

class PopupMgr {
public:
    using Callback = std::function<void()>;

    // Canvas object names, by CanvasType.
    static const char* CanvasObjectName(CanvasType type);
    static constexpr const char* kLoadingCanvasName = "CanvasLoading";
    static constexpr const char* kLoadingObjectName = "firstLoading";
    static constexpr const char* kPopupTextPath = "UI/PopupText";

    // Finds the canvases and the loading picture in the hub's scene and shows the
    // loading picture; loads the toast template; fills the screen registry. A
    // missing canvas is reported as a scene set-up error.
    explicit PopupMgr(GameMgr* gameMgr);

    // A new instance of the screen from the pool, stretched over the canvas;
    // popup canvases put it on top of their other screens. nullptr when the
    // screen has no template yet.
    ry::GameObject* ShowPopup(UIName popupname, CanvasType canvasType);
    // Returns the most recently shown instance that is still showing to the pool.
    void HidePopUp(UIName popupname);
    bool CheckPopupActive(UIName popupname) const;
    // The most recently shown instance still showing, or nullptr.
    ry::GameObject* ActiveInstance(UIName popupname) const;

    // A floating toast with `content` on the canvas for TIME_HIDE_POPUP_TEXT
    // seconds of real time. The same text while it shows is not shown twice.
    // (The sandbox shows "Limit Human" on CanvasPopupGeneral with it.)
    void ShowPopupText(const std::string& content, CanvasType canvasType);

    // CanvasHome with CanvasPopupHome, CanvasGameplay with CanvasPopupGameplay.
    void ActiveCanvasHome() { SetCanvasPair(trCanvasHome, trCanvasPopupHome, true); }
    void DeactiveCanvasHome() { SetCanvasPair(trCanvasHome, trCanvasPopupHome, false); }
    void ActiveCanvasGameplay() { SetCanvasPair(trCanvasGameplay, trCanvasPopupGameplay, true); }
    void DeactiveCanvasGameplay() { SetCanvasPair(trCanvasGameplay, trCanvasPopupGameplay, false); }
    // Our canvases draw in screen space with no camera: nothing to point.
    void SetCanvasHomeRenderCamera() {}

    // Loads every registered template now; then runs `callback`, if any.
    void LoadPrefabSync(Callback callback);
    // Loads every registered template over the next frames through the hub; the
    // callback runs once, when the last one is done.
    void LoadPrefabAsync(Callback callback);
    int maxObjectLoadAsync() const { return maxObjectLoadAsync_; }
    void SetMaxObjectLoadAsync(int value);

    void ShowLoading() { SetLoading(true); }
    void HideLoading() { SetLoading(false); }

    ry::GameObject* CanvasOf(CanvasType type) const;

    GameMgr* gameMgr = nullptr;
    const ry::Template* popupTextPrefab = nullptr;
    ry::Ref<ry::GameObject> trCanvasHome;
    ry::Ref<ry::GameObject> trCanvasPopupHome;
    ry::Ref<ry::GameObject> trCanvasGameplay;
    ry::Ref<ry::GameObject> trCanvasPopupGameplay;
    ry::Ref<ry::GameObject> trCanvasPopupGeneral;
    ry::Ref<ry::GameObject> ObjectLoading;
    std::map<std::string, ry::Ref<ry::GameObject>> dictPopupTexts;
    std::map<UIName, UIInfo> uiPrefabs;
    Callback callbackLoadAsyncDone;
    // How long a floating toast stays up (tests shorten it).
    float timeHidePopupText;

private:
    static void SetCanvasPair(const ry::Ref<ry::GameObject>& a, const ry::Ref<ry::GameObject>& b, bool on);
    void SetLoading(bool visible);
    const ry::Template* TemplateOf(UIName name, UIInfo& info);

    int maxObjectLoadAsync_ = 0;
};

}  // namespace game
