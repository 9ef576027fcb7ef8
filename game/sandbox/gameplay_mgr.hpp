#pragma once
// PLACEHOLDER for the sandbox manager: it only registers itself with the hub and
// records the scene flow's calls. The real sandbox (spawning, touches, camera)
// replaces this file.

#include "engine/core/component.hpp"

namespace game {

class GameplayMgr : public ry::Component {
public:
    GameplayMgr() = default;

    // Stores itself as GameMgr::instance->gameplayMgr.
    void Awake() override;
    void OnDestroy() override;

    void EnterGame(int map);
    void ResetGame();

    // What the scene flow asked for (checked by tests until the sandbox exists).
    int enterCount = 0;
    int resetCount = 0;
    int lastMap = -1;
    bool inGame = false;
};

}  // namespace game
