/*
 * Puts screens and short texts on the canvases of the first scene. The constructor finds the
 * canvases, turns the loading picture on and fills a table of screens with their template paths;
 * the templates follow on first use, or all together through LoadPrefabSync or LoadPrefabAsync.
 * Shown objects come from SimplePool and go back to it, screens through HidePopUp and texts when
 * their timer ends. The table remembers which instances were shown, and that list is how a screen
 * is later found, hidden or reported as active.
 */
#include "game/ui/popup_mgr.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/screen.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/ui_config.hpp"
#include "game/core/simple_pool.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/popup_text.hpp"

namespace game {

namespace {

// A missing object is logged and comes back as null, so start-up goes on and only what needs that
// object fails to show.
ry::GameObject* FindOrReport(ry::Scene& scene, const char* name) {
    ry::GameObject* o = scene.Find(name);
    if (!o) ry::LogError(std::string("first scene: no object \"") + name + "\" (screens on it cannot show)");
    return o;
}

bool IsPopupCanvas(CanvasType type) {
    return type == CanvasType::CanvasPopupHome || type == CanvasType::CanvasPopupGameplay ||
           type == CanvasType::CanvasPopupGeneral;
}

bool TemplateFileExists(const std::string& path) {
    // The path check comes first, so the file search is not run for a path that fails it.
    return ry::IsSafeResourcePath(path) && ry::FindAssetFile("templates/" + path + ".json").has_value();
}

// The room a screen keeps free along each edge of the canvas, reference units.
struct EdgeOffsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Puts a pooled screen under its canvas with scale 1, stretched over the whole
// canvas less `edges`.
void PlaceOnCanvas(ry::GameObject& screen, ry::GameObject& canvas, EdgeOffsets edges) {
    // A pooled object may still carry the parent, scale and rectangle of its last use, so all of
    // them are set anew.
    screen.SetParent(&canvas, false);
    screen.SetLocalScale({1, 1});
    auto* rt = screen.GetComponent<ry::RectTransform>();
    if (!rt) return;
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
    // The upper offset is measured from the top right corner, hence the minus signs: 44 units kept
    // free on the right become -44.
    rt->SetOffsetMax({-edges.right, -edges.top});
    rt->SetOffsetMin({edges.left, edges.bottom});
}

// What a screen keeps clear of display cut-outs and rounded corners: the
// screen's insets in reference units (the canvases scale by width, so one
// reference unit is screen width / 1100 pixels on both axes).
EdgeOffsets SafeAreaOffsets() {
    const int width = ry::Screen::Width();
    // Without a screen width there is nothing to divide by, and the screen then fills the canvas.
    if (width <= 0) return {};
    // On a screen 2200 pixels wide this is 1100 / 2200 = 0.5, so a cut-out of 88 pixels keeps 44
    // units free.
    const float perPixel = GameConfig::OriginScreenResolution.x / static_cast<float>(width);
    const ry::SafeAreaInsets in = ry::Screen::SafeInsets();
    return {in.left * perPixel, in.right * perPixel, in.top * perPixel, in.bottom * perPixel};
}

}  // namespace

const char* PopupMgr::CanvasObjectName(CanvasType type) {
    switch (type) {
        case CanvasType::CanvasMainHome: return "CanvasHome";
        case CanvasType::CanvasPopupHome: return "CanvasPopupHome";
        case CanvasType::CanvasGameplay: return "CanvasGameplay";
        case CanvasType::CanvasPopupGameplay: return "CanvasPopupGameplay";
        case CanvasType::CanvasPopupGeneral: return "CanvasPopupGeneral";
    }
    return "";
}

// The hub must not be null and its scene must already hold the canvases, because they are looked
// up once, here.
PopupMgr::PopupMgr(GameMgr* gameMgr) : gameMgr(gameMgr), timeHidePopupText(GameConfig::TIME_HIDE_POPUP_TEXT) {
    ry::Scene& scene = gameMgr->scene();
    trCanvasHome = FindOrReport(scene, CanvasObjectName(CanvasType::CanvasMainHome));
    trCanvasPopupHome = FindOrReport(scene, CanvasObjectName(CanvasType::CanvasPopupHome));
    trCanvasGameplay = FindOrReport(scene, CanvasObjectName(CanvasType::CanvasGameplay));
    trCanvasPopupGameplay = FindOrReport(scene, CanvasObjectName(CanvasType::CanvasPopupGameplay));
    trCanvasPopupGeneral = FindOrReport(scene, CanvasObjectName(CanvasType::CanvasPopupGeneral));
    if (ry::GameObject* loading = FindOrReport(scene, kLoadingCanvasName)) {
        ObjectLoading = loading->FindRecursive(kLoadingObjectName);
        if (!ObjectLoading)
            ry::LogError(std::string("first scene: no \"") + kLoadingObjectName + "\" under \"" +
                         kLoadingCanvasName + "\"");
    }
    // This has to follow the look-up above, since SetLoading does nothing while ObjectLoading is
    // null.
    SetLoading(true);
    popupTextPrefab = ry::LoadTemplate(kPopupTextPath);
    if (!popupTextPrefab) ry::LogError(std::string("PopupMgr: no toast template \"") + kPopupTextPath + "\"");
    // Only the paths are stored; no screen template is loaded yet.
    for (const auto& [name, path] : UIConfig::UIPrefabPath()) uiPrefabs.emplace(name, UIInfo(path));
}

ry::GameObject* PopupMgr::CanvasOf(CanvasType type) const {
    switch (type) {
        case CanvasType::CanvasMainHome: return trCanvasHome.Get();
        case CanvasType::CanvasPopupHome: return trCanvasPopupHome.Get();
        case CanvasType::CanvasGameplay: return trCanvasGameplay.Get();
        case CanvasType::CanvasPopupGameplay: return trCanvasPopupGameplay.Get();
        case CanvasType::CanvasPopupGeneral: return trCanvasPopupGeneral.Get();
    }
    return nullptr;
}

void PopupMgr::SetCanvasPair(const ry::Ref<ry::GameObject>& a, const ry::Ref<ry::GameObject>& b, bool on) {
    if (a) a->SetActive(on);
    if (b) b->SetActive(on);
}

// Showing also switches the parent canvas on, while hiding switches off the picture alone.
void PopupMgr::SetLoading(bool visible) {
    if (!ObjectLoading) return;
    // The picture's canvas may have been switched off with it; both follow.
    if (ry::GameObject* canvas = ObjectLoading->parent(); canvas && visible) canvas->SetActive(true);
    ObjectLoading->SetActive(visible);
}

const ry::Template* PopupMgr::TemplateOf(UIName name, UIInfo& info) {
    // The flag is set whether or not a template turns up, so each screen is searched for and
    // logged once; later calls return the stored result, which may be null.
    if (!info.looked) {
        info.looked = true;
        // Screens not built yet are expected while the interface grows: only a
        // template that exists is loaded (and any fault in it reported).
        if (TemplateFileExists(info.uiResoucePath))
            info.uiPrefab = ry::LoadTemplate(info.uiResoucePath);
        else
            ry::LogInfo("screen " + EnumToString(name) + ": no template \"" + info.uiResoucePath + "\" yet");
    }
    return info.uiPrefab;
}

ry::GameObject* PopupMgr::ShowPopup(UIName popupname, CanvasType canvasType) {
    ry::LogInfo("show " + EnumToString(popupname) + " on " + EnumToString(canvasType));
    // A name that is not in the table gets a new entry here.
    UIInfo& info = uiPrefabs[popupname];
    ry::GameObject* canvas = CanvasOf(canvasType);
    // The canvas is tested first, so no template is loaded for a screen that has nowhere to go.
    if (!canvas || !TemplateOf(popupname, info)) return nullptr;
    // A screen already showing is not reused: every call adds an instance.
    ry::GameObject* screen = SimplePool::Spawn(info.uiPrefab, {0, 0}, 0);
    if (!screen) return nullptr;
    // Screens keep their template's name (the pool numbers its objects), so
    // they can be found by name like any other part of the interface.
    screen->SetName(info.uiPrefab->root().name);
    PlaceOnCanvas(*screen, *canvas, SafeAreaOffsets());
    // Popups go in front of what their canvas already shows; screens on the main canvases are not
    // reordered.
    if (IsPopupCanvas(canvasType)) screen->SetAsLastSibling();
    // The pool may hand back an object that is still listed from an earlier show. Taking it out
    // first, along with destroyed ones, keeps each object listed once and the newest at the end:
    // with A, B listed and A spawned again, the list becomes B, A.
    std::erase_if(info.shown, [screen](const ry::Ref<ry::GameObject>& r) { return !r || r.Get() == screen; });
    info.shown.emplace_back(screen);
    return screen;
}

ry::GameObject* PopupMgr::ActiveInstance(UIName popupname) const {
    auto it = uiPrefabs.find(popupname);
    if (it == uiPrefabs.end() || !it->second.uiPrefab) return nullptr;
    const auto& shown = it->second.shown;
    // Walks from the newest to the oldest. Hidden screens stay listed, so the active state decides
    // which one counts.
    for (auto r = shown.rbegin(); r != shown.rend(); ++r)
        if (*r && (*r)->activeSelf()) return r->Get();
    return nullptr;
}

void PopupMgr::HidePopUp(UIName popupname) {
    // Hides only the newest active instance; a screen shown twice needs two calls.
    if (ry::GameObject* screen = ActiveInstance(popupname)) SimplePool::Despawn(screen);
}

bool PopupMgr::CheckPopupActive(UIName popupname) const { return ActiveInstance(popupname) != nullptr; }

void PopupMgr::ShowPopupText(const std::string& content, CanvasType canvasType) {
    // The text itself is the key: while it is listed, showing it again does nothing, even on
    // another canvas.
    if (dictPopupTexts.contains(content)) return;
    ry::GameObject* canvas = CanvasOf(canvasType);
    if (!canvas || !popupTextPrefab) return;
    ry::GameObject* toast = SimplePool::Spawn(popupTextPrefab, {0, 0}, 0);
    if (!toast) return;
    dictPopupTexts[content] = toast;
    PlaceOnCanvas(*toast, *canvas, {});
    if (auto* text = toast->GetComponent<PopupText>()) text->SetContent(content);
    ry::Ref<ry::GameObject> shownToast(toast);
    gameMgr->DelayAction(timeHidePopupText, [this, shownToast, content] {
        // The toast may have been destroyed or hidden before the timer fires, so both are tested
        // through the Ref.
        if (shownToast && shownToast->activeSelf()) SimplePool::Despawn(shownToast.Get());
        // The entry goes even when the toast is already gone; if it stayed, this text could never
        // be shown again.
        dictPopupTexts.erase(content);
    });
}

void PopupMgr::LoadPrefabSync(Callback callback) {
    // Entries already looked up return at once, so this can follow screens that were loaded on
    // first use.
    for (auto& [name, info] : uiPrefabs) TemplateOf(name, info);
    if (callback) callback();
}

void PopupMgr::LoadPrefabAsync(Callback callback) {
    callbackLoadAsyncDone = std::move(callback);
    // The whole count is set before any entry is handled, and each entry takes off one. With 10
    // screens of which 4 have a template still to load, 6 count down through the zero delay and 4
    // as their loads end.
    maxObjectLoadAsync_ = static_cast<int>(uiPrefabs.size());
    if (maxObjectLoadAsync_ == 0) {
        // With an empty table nothing would ever count down, so the callback is run from here.
        SetMaxObjectLoadAsync(0);
        return;
    }
    for (auto& [name, info] : uiPrefabs) {
        // The load callback uses this pointer later, so the table's entries must stay where they
        // are until the loads have ended.
        UIInfo* entry = &info;
        if (entry->looked || !TemplateFileExists(entry->uiResoucePath)) {
            // Already loaded, or nothing to load yet.
            entry->looked = true;
            gameMgr->DelayActionUseCoroutine(0, [this] { SetMaxObjectLoadAsync(maxObjectLoadAsync_ - 1); });
            continue;
        }
        gameMgr->LoadObjectAsync(entry->uiResoucePath, [this, entry](ry::TemplateRequest& request) {
            // Marked as looked up whatever the result, so TemplateOf does not load it a second
            // time.
            entry->looked = true;
            entry->uiPrefab = request.Result();
            SetMaxObjectLoadAsync(maxObjectLoadAsync_ - 1);
        });
    }
}

void PopupMgr::SetMaxObjectLoadAsync(int value) {
    maxObjectLoadAsync_ = std::max(0, value);
    if (maxObjectLoadAsync_ == 0 && callbackLoadAsyncDone) {
        // The callback is moved out and the member cleared before the call. It therefore runs once
        // per load, and it may start another LoadPrefabAsync without its new callback being wiped
        // afterwards.
        Callback done = std::move(callbackLoadAsyncDone);
        callbackLoadAsyncDone = nullptr;
        done();
    }
}

}  // namespace game
