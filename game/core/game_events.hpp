#pragma once
// The app-wide event lists. Subscribers add and remove themselves; raisers call
// an event only when its list is not empty. The hub installs the default
// handlers of restart, pause and resume right after it creates the lists.

#include "engine/core/event.hpp"
#include "game/core/enums/object_id.hpp"

namespace ry {
class GameObject;
}

namespace game {

class GameMgr;

// Callback types of the events.
using OnEventNoPara = ry::Event<>;
// The item whose "new" badge was cleared.
using OnClickNewItem = ry::Event<ObjectID>;
// The scene object that is being destroyed.
using OnDestroyGameobjet = ry::Event<ry::GameObject&>;

class GameEvents {
public:
    explicit GameEvents(GameMgr* gameMgr) : gameMgr(gameMgr) {}
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    // Raises the event if anyone listens.
    static void Raise(OnEventNoPara& e) {
        if (!e.Empty()) e.Invoke();
    }

    GameMgr* gameMgr = nullptr;
    // Default: unpaused, time scale 1, the banner ad shown.
    OnEventNoPara onRestart;
    // Raised by the pause button. Default: paused, time scale 0.
    OnEventNoPara onPauseGame;
    // Raised by the pause button while paused. Default: unpaused, time scale 1.
    OnEventNoPara onResumeGame;
    // Raised when the sandbox clears everything; projectiles leave with it.
    OnEventNoPara onResetGame;
    OnEventNoPara onHideRangeAttack;
    // Raised when an item stops being new (forwarded from PrefsMgr::ClickNewItem).
    OnClickNewItem onClickNewItem;
};

}  // namespace game
