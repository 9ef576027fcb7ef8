#pragma once
// The two live screens that game code talks to directly; each screen stores
// itself here when it is created.

#include "engine/core/ref.hpp"

namespace game {

class GameMgr;
class UIGameplay;
class UITutorial;

class UIMgr {
public:
    explicit UIMgr(GameMgr* gameMgr) : gameMgr(gameMgr) {}

    GameMgr* gameMgr = nullptr;
    ry::Ref<UIGameplay> uiGameplay;
    ry::Ref<UITutorial> uiTutorial;
};

}  // namespace game
