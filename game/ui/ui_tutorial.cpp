/*
 * Shows the tutorial pages one at a time, either forced to a given step or browsed with the next
 * and previous buttons. Open asks the popup manager for an instance and hands it the step;
 * ForceShowTut turns the step into a page index through dictTutObjects, and SnapToTut does the
 * actual switch. Browsing goes through SlideTo, a tween on the content rect that ends in
 * SnapToTut, so currentIndexTut changes when a page settles, not when a slide starts.
 * GetAllComponents must have filled the map before a step can be forced.
 */
#include "game/ui/ui_tutorial.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/animator.hpp"
#include "engine/resources/instantiate.hpp"
#include "engine/resources/template_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/config/game_config.hpp"
#include "game/core/enums/canvas_type.hpp"
#include "game/core/enums/ui_name.hpp"
#include "game/core/simple_pool.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/ui/item_ui_tutorial_type.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_mgr.hpp"

namespace game {

namespace {

constexpr const char* kWhere = "UI/UITutorial";

void Missing(const char* child) { ry::LogError(std::string(kWhere) + ": no child \"" + child + "\""); }

// Looks a child up by name and wants a T on it. A missing child and a child without the component
// end alike, with a log line and an empty Ref, so the fields filled from here must be tested
// before use.
template <class T>
ry::Ref<T> Find(ry::GameObject& root, const char* name) {
    ry::GameObject* o = root.FindRecursive(name);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) Missing(name);
    return ry::Ref<T>(c);
}

void SetShown(ry::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// Compares height over width with the layout's own ratio and never returns more than 1. With a
// 1100 x 600 layout (ratio about 0.545), a 2400 x 1080 screen has 0.45 and gets 0.825. A width or
// height of 0 or less gives 1, which also keeps a zero width out of the division.
float UITutorial::PageScaleFor(float screenWidth, float screenHeight) {
    const ry::Vec2 origin = GameConfig::OriginScreenResolution;
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    const float aspect = screenHeight / screenWidth;
    const float originAspect = origin.y / origin.x;
    return aspect > originAspect ? 1.0f : aspect / originAspect;
}

UITutorial* UITutorial::Open(GameMgr& hub, TutorialType step, bool isShowBtNextPrev) {
    if (!hub.popupMgr) return nullptr;
    ry::GameObject* popup = hub.popupMgr->ShowPopup(UIName::UITutorial, CanvasType::CanvasPopupGameplay);
    UITutorial* tutorial = popup ? popup->GetComponent<UITutorial>() : nullptr;
    if (!tutorial) {
        ry::LogError(std::string(kWhere) + ": the popup could not be shown; step " + EnumToString(step) +
                     " is left for later");
        return nullptr;
    }
    // A step without a page is logged inside ForceShowTut and the popup is still returned, so a
    // non-null result does not prove that the step is on screen.
    tutorial->ForceShowTut(step, isShowBtNextPrev);
    return tutorial;
}

// --- life cycle ----------------------------------------------------------------------

void UITutorial::Awake() {
    BaseUI::Awake();
    if (GameMgr::instance && GameMgr::instance->uiMgr) GameMgr::instance->uiMgr->uiTutorial = this;
}

void UITutorial::OnEnable() {
    // A pooled instance shown again is the one on screen now.
    if (GameMgr::instance && GameMgr::instance->uiMgr) GameMgr::instance->uiMgr->uiTutorial = this;
    PlayState("show");
}

void UITutorial::OnDestroy() {
    // Clears the shared slot only while it still names this instance; a newer popup may have taken
    // it over, and wiping it then would lose the live screen.
    if (GameMgr::instance && GameMgr::instance->uiMgr && GameMgr::instance->uiMgr->uiTutorial.Get() == this)
        GameMgr::instance->uiMgr->uiTutorial = nullptr;
    BaseUI::OnDestroy();
}

void UITutorial::LoadPrefab() {
    dotPrefab_ = ry::LoadTemplate(kDotPath);
    if (!dotPrefab_) ry::LogError(std::string(kWhere) + ": no dot template \"" + kDotPath + "\"; no page dots");
}

void UITutorial::GetAllComponents() {
    ry::GameObject& root = gameObject();
    btNext = Find<ry::Button>(root, "bt_next");
    btPrev = Find<ry::Button>(root, "bt_prev");
    rectContentTut = Find<ry::RectTransform>(root, "contentTut");
    txtDesciptionTut = Find<ry::Text>(root, "txtDesciptionTut");
    trContainDots = root.FindRecursive("containDots");
    if (!trContainDots) Missing("containDots");

    pageScale_ = PageScaleFor(static_cast<float>(ry::Screen::Width()), static_cast<float>(ry::Screen::Height()));
    if (!rectContentTut) return;
    FitFrameToPages();
    ry::GameObject& content = rectContentTut->gameObject();
    // One dot is added per page in child order, so dot i belongs to page i as long as containDots
    // starts out empty. If two pages carry the same step, the later one wins in the map; a page
    // without a mark can still be browsed but not forced.
    for (int i = 0; i < content.childCount(); ++i) {
        ry::GameObject* page = content.child(i);
        page->SetLocalScale({pageScale_, pageScale_});
        if (trContainDots && dotPrefab_) ry::Instantiate(*dotPrefab_, scene(), trContainDots.Get());
        if (auto* mark = page->GetComponent<ItemUITutorialType>())
            dictTutObjects[mark->tutType] = page;
        else
            ry::LogError(std::string(kWhere) + ": page \"" + page->name() + "\" names no tutorial step");
    }
}

// The window the pages show through, and the panel around it, shrink with the
// pages: a wide phone's canvas is too short for the panel at full size.
void UITutorial::FitFrameToPages() {
    ry::GameObject* window = rectContentTut->gameObject().parent();
    auto* windowRect = window ? window->GetComponent<ry::RectTransform>() : nullptr;
    if (!windowRect || pageScale_ >= 1) return;
    // Read before the resize, because the panel must lose exactly the height the window loses. At
    // scale 0.825 a window 400 high becomes 330, and the panel gives up 400 x 0.175 = 70 as well,
    // while its width stays. Running this twice on one instance would shrink both again.
    const ry::Vec2 full = windowRect->sizeDelta();
    windowRect->SetSizeDelta(full * pageScale_);
    if (auto* panel = window->parent() ? window->parent()->GetComponent<ry::RectTransform>() : nullptr)
        panel->SetSizeDelta({panel->sizeDelta().x, panel->sizeDelta().y - full.y * (1 - pageScale_)});
}

void UITutorial::SetUIEvents() {
    if (btNext) btNext->onClick.Add([this] { NextTut(); });
    if (btPrev) btPrev->onClick.Add([this] { PrevTut(); });
    ry::GameObject* close = gameObject().FindRecursive("bt_close");
    auto* closeButton = close ? close->GetComponent<ry::Button>() : nullptr;
    if (closeButton)
        closeButton->onClick.Add([this] { OnClickClose(); });
    else
        Missing("bt_close");
}

bool UITutorial::OnAnimationEvent(std::string_view name) {
    if (name != "Despawn") return false;
    Despawn();
    return true;
}

// --- pages ---------------------------------------------------------------------------

int UITutorial::pageCount() const { return rectContentTut ? rectContentTut->gameObject().childCount() : 0; }

// Null for an index outside the pages, and also when the content rect is missing, since pageCount
// is 0 then.
ry::GameObject* UITutorial::Page(int index) const {
    if (index < 0 || index >= pageCount()) return nullptr;
    return rectContentTut->gameObject().child(index);
}

ry::GameObject* UITutorial::Dot(int index) const {
    if (!trContainDots || index < 0 || index >= trContainDots->childCount()) return nullptr;
    return trContainDots->child(index);
}

// Switches to one page at once and makes it the current one. A marked page is recorded as seen
// even if its step has no hint; the previous hint text then stays.
void UITutorial::SnapToTut(int index) {
    ry::GameObject* shown = Page(index);
    if (!shown) {
        ry::LogError(std::string(kWhere) + ": no page " + std::to_string(index));
        return;
    }
    for (int i = 0; i < pageCount(); ++i) {
        if (ry::GameObject* dot = Dot(i); dot && dot->childCount() > 0) dot->child(0)->SetActive(false);
        if (Page(i)->activeSelf()) Page(i)->SetActive(false);
    }
    if (ry::GameObject* dot = Dot(index); dot && dot->childCount() > 0) dot->child(0)->SetActive(true);
    shown->SetActive(true);
    // After a slide the page sits at 1000 and the content at -1000, or the reverse, which cancel
    // out. Setting both to 0 together leaves the page where the player sees it and readies the
    // content for the next slide.
    if (auto* rt = shown->GetComponent<ry::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    rectContentTut->SetAnchoredPosition({0, 0});
    currentIndexTut = index;

    auto* mark = shown->GetComponent<ItemUITutorialType>();
    if (!mark) return;
    PrefsMgr::ShowTutDone(mark->tutType);
    const auto& hints = GameConfig::DescriptionTutorials();
    if (auto it = hints.find(mark->tutType); it != hints.end() && txtDesciptionTut) txtDesciptionTut->text = it->second;
}

// Settles the current page first, which matters when a slide is still running: currentIndexTut has
// not moved yet, so a click halfway from page 2 to 3 goes back to 2 and starts towards 3 again.
void UITutorial::NextTut() {
    const int n = pageCount();
    if (n == 0) return;
    SnapToTut(currentIndexTut);
    SlideTo((currentIndexTut + 1) % n, posTutRight);
}

void UITutorial::PrevTut() {
    const int n = pageCount();
    if (n == 0) return;
    SnapToTut(currentIndexTut);
    // Adding n keeps the left side from going negative: on page 0 of 4 this gives (0 - 1 + 4) % 4
    // = 3.
    SlideTo((currentIndexTut - 1 + n) % n, posTutLeft);
}

// The new page waits beside the current one; the content slides it into view.
void UITutorial::SlideTo(int index, ry::Vec2 enterFrom) {
    ry::GameObject* entering = Page(index);
    if (!entering || !rectContentTut) return;
    entering->SetActive(true);
    if (auto* rt = entering->GetComponent<ry::RectTransform>()) rt->SetAnchoredPosition(enterFrom);
    ry::TweenSystem& tweens = ry::Tweens::Of(scene());
    // A slide left running would write the same position as the new one and finish by snapping to
    // its own page.
    tweens.KillAll(rectContentTut.Get());
    // The callbacks hold their own Ref and test it on each call, as the content may be gone while
    // the tween lives. The content travels to the opposite of enterFrom, so a page waiting at 1000
    // needs -1000; the real clock keeps it moving while the game is paused.
    ry::Ref<ry::RectTransform> content = rectContentTut;
    tweens
        .TweenVec2(
            rectContentTut.Get(), [content] { return content ? content->anchoredPosition() : ry::Vec2{}; },
            [content](ry::Vec2 p) {
                if (content) content->SetAnchoredPosition(p);
            },
            ry::Vec2{-enterFrom.x, 0}, kSlideSeconds)
        .SetEase(ry::Ease::InOutSine)
        .SetClock(ry::TweenClock::Real)
        .OnComplete([this, index] { SnapToTut(index); });
}

// Jumps straight to the page of a step, with no slide. An unknown step, or one whose page is gone,
// is logged and leaves the page and the buttons as they were.
void UITutorial::ForceShowTut(TutorialType tutType, bool isShowBtNextPrev) {
    auto it = dictTutObjects.find(tutType);
    if (it == dictTutObjects.end() || !it->second) {
        ry::LogError(std::string(kWhere) + ": no page for step " + EnumToString(tutType));
        return;
    }
    // Otherwise a running slide would complete later and snap away from the forced page.
    if (rectContentTut) ry::Tweens::Of(scene()).KillAll(rectContentTut.Get());
    SnapToTut(it->second->GetSiblingIndex());
    ShowBrowsing(isShowBtNextPrev);
}

void UITutorial::ShowBrowsing(bool on) {
    SetShown(btNext ? &btNext->gameObject() : nullptr, on);
    SetShown(btPrev ? &btPrev->gameObject() : nullptr, on);
    SetShown(trContainDots.Get(), on);
}

// --- closing -------------------------------------------------------------------------

void UITutorial::OnClickClose() {
    PrefsMgr::SetIsShowTutorial(true);
    PlayState("hide");
}

void UITutorial::PlayState(const char* state) {
    auto* animator = gameObject().GetComponent<ry::Animator>();
    if (animator && animator->HasState(state)) {
        animator->Play(state);
        return;
    }
    // Without the animation there is no end to wait for.
    if (std::string_view(state) == "hide") Despawn();
}

void UITutorial::Despawn() {
    // Keeps a slide's completion from switching pages, and marking one as seen, on a popup that is
    // already closed.
    if (rectContentTut) ry::Tweens::Of(scene()).KillAll(rectContentTut.Get());
    // Both the animation event and a direct call can lead here, so a popup that is no longer
    // active is not returned a second time.
    if (gameObject().activeSelf()) SimplePool::Despawn(&gameObject());
}

}  // namespace game
