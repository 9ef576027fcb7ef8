#include "game/ui/ui_home.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/core/game_mgr.hpp"
#include "game/core/general_variables.hpp"
#include "game/core/scene_mgr.hpp"

namespace game {

void UIHome::Awake() {
    ry::GameObject* play = gameObject().FindRecursive("bt_play");
    auto* button = play ? play->GetComponent<ry::Button>() : nullptr;
    if (!button) {
        ry::LogError("UIHome: no button \"bt_play\"");
        return;
    }
    button->onClick.Add([this] { OnClickPlay(); });
}

void UIHome::OnEnable() { OnClickMap(0); }

void UIHome::OnClickMap(int indexMap) {
    if (GameMgr::instance) GameMgr::instance->generalVariables->mapSelected = indexMap;
}

void UIHome::OnClickPlay() {
    if (GameMgr::instance) GameMgr::instance->sceneMgr->LoadGameplay();
}

}  // namespace game
