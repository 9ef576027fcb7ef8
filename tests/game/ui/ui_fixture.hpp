#pragma once
// The game started on a fresh install, with helpers for the screens: reach the
// gameplay screen, find its parts, and touch them through injected input.

#include <string>

#include "engine/input/input_injector.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/enums/tutorial_type.hpp"
#include "game/data/prefs_mgr.hpp"
#include "game/ui/popup_mgr.hpp"
#include "game/ui/ui_gameplay.hpp"
#include "game/ui/ui_mgr.hpp"
#include "game/shell/tutorial_step.hpp"
#include "tests/game/shell/shell_fixture.hpp"

namespace game::testing {

class UITest : public ShellTest {
protected:
    // Home, then the gameplay screen, laid out and started, as a player who has
    // been through the tutorial: no tutorial popup covers it, now or when items
    // are placed.
    void EnterGameplay() {
        StartAndEnterHome();
        SetTutorialSeen(true);
        hub->sceneMgr->LoadGameplay();
        host->RunFrames(2);
        ASSERT_NE(Gameplay(), nullptr);
    }
    UIGameplay* Gameplay() const { return hub->uiMgr->uiGameplay.Get(); }
    PopupMgr& Popups() const { return *hub->popupMgr; }

    // Centre of an element on the screen, pixels, y down.
    static ry::Vec2 CenterOf(ry::GameObject& o) {
        const ry::Rect r = o.GetComponent<ry::RectTransform>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void TapOn(ry::GameObject& o) {
        host->injector().Tap(CenterOf(o));
        host->RunFrames(3);
    }
    static bool Shown(ry::GameObject* owner, const char* child) {
        ry::GameObject* c = owner ? owner->FindRecursive(child) : nullptr;
        return c && c->activeSelf();
    }
};

}  // namespace game::testing
