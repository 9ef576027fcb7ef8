#pragma once
// The scene the game starts in: the persistent hub with GameMgr, the sandbox
// root (inactive until the hub starts it), the cameras and the screen canvases.

namespace ry {
class EngineHost;
}

namespace game {

class GameMgr;

// Builds the scene and wakes the hub, which runs its start-up at once. Returns
// the hub; check GameMgr::startupFailed() before running frames.
GameMgr* BuildFirstScene(ry::EngineHost& host);

}  // namespace game
