#pragma once
// The app-wide events' own handlers: restart and resume unpause at time scale 1
// (restart also shows the banner ad), pause stops the game clock; and the item
// menu's "new item seen" from the preferences forwarded to onClickNewItem.
// They reach up to the ads and the preferences, so the hub installs them right
// after it creates GameEvents rather than the event lists knowing them.

namespace game {

class GameMgr;

void InstallDefaultEventHandlers(GameMgr& hub);
// Stops forwarding from the preferences (the event lists go with the hub).
void RemoveDefaultEventHandlers();

}  // namespace game
