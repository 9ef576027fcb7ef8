#pragma once
// The edge between SDL's event pump and Input: the host translates each SDL
// event into our own InputEvent here, so nothing past this file sees SDL's
// codes.

#include <optional>

#include "engine/input/input_event.hpp"

union SDL_Event;

namespace ry {

// The input event an SDL event stands for; nullopt for events Input does not
// use, including the mouse events SDL makes up from touches and the finger
// events it makes up from the mouse (both would press twice).
std::optional<InputEvent> InputEventFromSdl(const SDL_Event& e);

// Stops SDL from turning touches into mouse events and the mouse into touches;
// Input makes its own finger of the mouse. Called before any event is read.
void StopSdlTouchMouseDuplication();

}  // namespace ry
