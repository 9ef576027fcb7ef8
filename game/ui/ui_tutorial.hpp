#pragma once
// The tutorial popup ("UI/UITutorial"): one picture page per step under
// "contentTut", each marked with its step (ItemUITutorialType), the step's hint
// under it ("txtDesciptionTut"), a dot per page ("containDots"), "bt_next" and
// "bt_prev" that slide to the neighbouring page in 0.2 s (wrapping round at
// both ends) and "bt_close".
//
// A step counts as seen the moment its page shows, also while browsing, and a
// seen step is never forced again. Forced steps show their page alone, with no
// buttons to browse; the toolbar's tutorial button opens it for browsing.
// The popup plays "show" each time it opens; closing plays "hide", whose end
// returns it to the pool. Both run by real time, so they also play while the
// game is paused.
//
//   UITutorial::Open(*GameMgr::instance, TutorialType::UsePower, false);

#include <map>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/ui/base_ui.hpp"

namespace ry {
class Button;
class GameObject;
class RectTransform;
class Template;
class Text;
}  // namespace ry

namespace game {

class GameMgr;

class UITutorial : public BaseUI {
public:
    UITutorial() = default;

    static constexpr ry::Vec2 posTutLeft{-1000, 0};
    static constexpr ry::Vec2 posTutRight{1000, 0};
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr const char* kDotPath = "UI/dotUI";

    // Pages keep their size on screens taller than the 1100 x 600 layout and
    // shrink with the height ratio on wider ones.
    static float PageScaleFor(float screenWidth, float screenHeight);

    // Shows a new popup on CanvasPopupGameplay and forces `step` on that very
    // instance (not on whichever one UIMgr last heard of); nullptr when the
    // screen has no template.
    static UITutorial* Open(GameMgr& hub, TutorialType step, bool isShowBtNextPrev);

    void ForceShowTut(TutorialType tutType, bool isShowBtNextPrev);
    void SnapToTut(int index);
    void NextTut();
    void PrevTut();
    void OnClickClose();
    // Returns the popup to the pool (the end of "hide" calls it).
    void Despawn();

    int pageCount() const;
    float pageScale() const { return pageScale_; }

    ry::Ref<ry::Button> btNext;
    ry::Ref<ry::Button> btPrev;
    ry::Ref<ry::RectTransform> rectContentTut;
    int currentIndexTut = 0;
    ry::Ref<ry::Text> txtDesciptionTut;
    ry::Ref<ry::GameObject> trContainDots;
    std::map<TutorialType, ry::Ref<ry::GameObject>> dictTutObjects;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LoadPrefab() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    bool OnAnimationEvent(std::string_view name) override;

private:
    ry::GameObject* Page(int index) const;
    ry::GameObject* Dot(int index) const;
    void SlideTo(int index, ry::Vec2 enterFrom);
    void PlayState(const char* state);
    void ShowBrowsing(bool on);
    void FitFrameToPages();

    const ry::Template* dotPrefab_ = nullptr;
    float pageScale_ = 1;
};

}  // namespace game
