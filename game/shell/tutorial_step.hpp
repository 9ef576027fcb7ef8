#pragma once
// Scripted runs and the tutorial. Its popups stop play until they are closed, so
// a scenario plays as a returning player who has been through the tutorial:
// every step is marked seen as the run begins. A scenario about the tutorial
// says so with a step of its own:
//
//   {"tutorial": "fresh"}   // every step unseen again, as on a first launch
//   {"tutorial": "seen"}    // every step seen, the tutorial finished

#include "engine/platform/scenario.hpp"

namespace game {

void RegisterTutorialStep();
// Marks every step seen unless `scenario` has a "tutorial" step of its own.
void PrepareTutorialForScript(const ry::Scenario& scenario);
// Marks every step seen, or forgets them all.
void SetTutorialSeen(bool seen);

}  // namespace game
