#pragma once
// What the demo stand-in network shows in place of a full-screen ad: a card over
// the whole screen ("UI/AdPlaceholderCard", on the always-on canvas
// "CanvasPopupGeneral") that says plainly it is a placeholder and which kind of
// ad it stands for. It blocks touches while it is up and goes by itself.

#include "game/services/mediation_service.hpp"

namespace game {

class GameMgr;

// Puts the card up for `seconds` of real time; logs and does nothing when the
// canvas or the template is missing.
void ShowAdPlaceholderCard(GameMgr& hub, AdFormat format, float seconds);

}  // namespace game
