/*
 * Lets the player choose a map and start it. GetAllComponents has to find trContainMap before
 * SetUIEvents and Start use it. A button's child index serves as the map number, which OnClickMap
 * writes to the shared variables for use after OnClickPlay has loaded the gameplay scene.
 */
#include "game/ui/ui_home.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/general_variables.hpp"
#include "game/shell/game_mgr.hpp"
#include "game/shell/scene_mgr.hpp"

namespace game {

void UIHome::GetAllComponents() {
    trContainMap = gameObject().FindRecursive("containMap");
    if (!trContainMap) ry::LogError("UI/UIHome: no child \"containMap\"");
}

void UIHome::SetUIEvents() {
    ry::GameObject* play = gameObject().FindRecursive("bt_play");
    auto* button = play ? play->GetComponent<ry::Button>() : nullptr;
    if (!button)
        ry::LogError("UI/UIHome: no button \"bt_play\"");
    else
        button->onClick.Add([this] { OnClickPlay(); });
    if (!trContainMap) return;
    // The index is captured by value, so reordering the children later would leave the buttons
    // choosing their old numbers.
    for (int i = 0; i < trContainMap->childCount(); ++i)
        if (auto* map = trContainMap->child(i)->GetComponent<ry::Button>()) map->onClick.Add([this, i] { OnClickMap(i); });
}

// Map buttons become squares of the first one's smaller side, laid out once.
void UIHome::Start() {
    if (!trContainMap || trContainMap->childCount() == 0) return;
    if (auto* row = trContainMap->GetComponent<ry::HorizontalLayoutGroup>()) {
        // The layout runs once to place the buttons and is then disabled, so it cannot undo the
        // sizes set below.
        row->Refresh();
        row->SetEnabled(false);
    }
    auto* first = trContainMap->child(0)->GetComponent<ry::RectTransform>();
    if (!first) return;
    const ry::Vec2 size = first->size();
    // A first button of 300 by 200 makes each map button 200 by 200.
    const float side = std::min(size.x, size.y);
    for (int i = 0; i < trContainMap->childCount(); ++i)
        if (auto* rt = trContainMap->child(i)->GetComponent<ry::RectTransform>()) rt->SetSizeDelta({side, side});
}

void UIHome::OnEnable() { OnClickMap(0); }

void UIHome::OnClickMap(int indexMap) {
    if (trContainMap) {
        for (int i = 0; i < trContainMap->childCount(); ++i)
            if (ry::GameObject* marker = trContainMap->child(i)->FindChild("active")) marker->SetActive(i == indexMap);
    }
    if (GameMgr::instance) GameMgr::instance->generalVariables->mapSelected = indexMap;
}

void UIHome::OnClickPlay() {
    if (GameMgr::instance) GameMgr::instance->sceneMgr->LoadGameplay();
}

}  // namespace game
