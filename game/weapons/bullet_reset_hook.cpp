/*
 * Keeps at most one reset handler registered, with the hub that exists when it is added; adding
 * another first removes the old one.
 */
#include "game/weapons/bullet_reset_hook.hpp"

#include "game/core/game_events.hpp"
#include "game/shell/game_mgr.hpp"

namespace game {

namespace {

GameEvents* HubEvents() { return GameMgr::instance ? GameMgr::instance->gameEvents.get() : nullptr; }

}  // namespace

void BulletResetHook::Add(std::function<void()> destroy) {
    Unsubscribe();
    GameEvents* events = HubEvents();
    if (!events) return;  // no sandbox, no reset
    events_ = events;
    token_ = events->onResetGame.Add(std::move(destroy));
}

void BulletResetHook::Unsubscribe() {
    if (!token_) return;
    GameEvents* events = HubEvents();
    // A token means something only to the list that issued it, so after a change of hub it is just
    // forgotten.
    if (events && events == events_ && token_) events->onResetGame.Remove(token_);
    events_ = nullptr;
    token_ = 0;
}

}  // namespace game
