#pragma once
// The game's own scenario steps, registered with the engine's scenario reader
// before any scenario file is read:
//
//   {"operation": "walk", "at": {"world": [0, -2]}}      // a player operation on
//   {"operation": "damage", "at": {"world": [0, -2]}, "value": 40}   // the item there
//   {"snapshot": {}}                                     // one JSON line of every item
//   {"tutorial": "fresh"}                                // a first-time player (tutorial_step.hpp)
//
// Operation names: see kOperations in operation_step.cpp (an unknown name is
// refused when the file is read).

namespace game {

void RegisterScenarioSteps();

}  // namespace game
