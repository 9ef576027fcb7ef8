#include "game/ui/popup_mgr.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/screen.hpp"
#include "engine/resources/asset_paths.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/config/ui_config.hpp"
#include "game/core/game_mgr.hpp"

namespace game {

namespace {

ry::GameObject* FindOrReport(ry::Scene& scene, const char* name) {
    ry::GameObject* o = scene.Find(name);
    if (!o) ry::LogError(std::string("first scene: no object \"") + name + "\" (screens on it cannot show)");
    return o;
}

bool IsPopupCanvas(CanvasType type) {
    return type == CanvasType::CanvasPopupHome || type == CanvasType::CanvasPopupGameplay ||
           type == CanvasType::CanvasPopupGeneral;
}

// Stretches a screen over its canvas, keeping clear of a cut-out on the left.
void StretchOverCanvas(ry::GameObject& screen) {
    screen.SetLocalScale({1, 1});
    auto* rt = screen.GetComponent<ry::RectTransform>();
    if (!rt) return;
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetAnchoredPosition({0, 0});
    const float left = ry::Screen::SafeInsets().left / static_cast<float>(ry::Screen::Width()) *
                       GameConfig::OriginScreenResolution.x;
    rt->SetOffsetMax({0, 0});
    rt->SetOffsetMin({left, 0});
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

PopupMgr::PopupMgr(GameMgr* gameMgr) : gameMgr(gameMgr) {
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
    SetLoading(true);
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

void PopupMgr::SetLoading(bool visible) {
    if (!ObjectLoading) return;
    // The picture's canvas may have been switched off with it; both follow.
    if (ry::GameObject* canvas = ObjectLoading->parent(); canvas && visible) canvas->SetActive(true);
    ObjectLoading->SetActive(visible);
}

const ry::Template* PopupMgr::TemplateOf(UIName name, UIInfo& info) {
    if (!info.looked) {
        info.looked = true;
        // Screens not built yet are expected while the interface grows: only a
        // template that exists is loaded (and any fault in it reported).
        if (ry::FindAssetFile("templates/" + info.uiResoucePath + ".json"))
            info.uiPrefab = ry::LoadTemplate(info.uiResoucePath);
        else
            ry::LogInfo("screen " + EnumToString(name) + ": no template \"" + info.uiResoucePath + "\" yet");
    }
    return info.uiPrefab;
}

ry::GameObject* PopupMgr::ShowPopup(UIName popupname, CanvasType canvasType) {
    ry::LogInfo("show " + EnumToString(popupname) + " on " + EnumToString(canvasType));
    UIInfo& info = uiPrefabs[popupname];
    ry::GameObject* canvas = CanvasOf(canvasType);
    if (!canvas || !TemplateOf(popupname, info)) return nullptr;
    ry::GameObject* screen = Spawn(info, *canvas);
    if (!screen) return nullptr;
    if (IsPopupCanvas(canvasType)) screen->SetAsLastSibling();
    StretchOverCanvas(*screen);
    screen->SetActive(true);
    return screen;
}

ry::GameObject* PopupMgr::Spawn(UIInfo& info, ry::GameObject& canvas) {
    std::erase_if(info.instances, [](const ry::Ref<ry::GameObject>& r) { return !r; });
    // A screen still showing is not reused: every call adds an instance.
    for (auto& r : info.instances) {
        if (r->activeSelf()) continue;
        ry::GameObject* reused = r.Get();
        // Back to the end of the list: it is now the most recent instance.
        std::erase_if(info.instances, [reused](const ry::Ref<ry::GameObject>& x) { return x == reused; });
        info.instances.push_back(reused);
        reused->SetParent(&canvas, false);
        return reused;
    }
    ry::GameObject* screen = ry::Instantiate(*info.uiPrefab, gameMgr->scene(), &canvas);
    if (screen) info.instances.push_back(screen);
    return screen;
}

void PopupMgr::HidePopUp(UIName popupname) {
    auto it = uiPrefabs.find(popupname);
    if (it == uiPrefabs.end()) return;
    auto& instances = it->second.instances;
    for (auto r = instances.rbegin(); r != instances.rend(); ++r) {
        if (*r && (*r)->activeSelf()) {
            (*r)->SetActive(false);
            return;
        }
    }
}

bool PopupMgr::CheckPopupActive(UIName popupname) const {
    auto it = uiPrefabs.find(popupname);
    if (it == uiPrefabs.end()) return false;
    for (const auto& r : it->second.instances)
        if (r && r->activeSelf()) return true;
    return false;
}

}  // namespace game
