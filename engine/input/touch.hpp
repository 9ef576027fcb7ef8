#pragma once
// One finger on the screen as the game sees it in a frame.

#include "engine/core/math.hpp"

namespace ry {

enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // still down and its position changed this frame
    Stationary,  // still down, same position as last frame
    Ended,       // lifted this frame; listed for this one frame only
    Canceled,    // taken away by the system (focus lost); listed for one frame only
};

const char* ToString(TouchPhase phase);

struct Touch {
    // Small id, stable while the finger is down: the lowest id not used by any
    // listed touch when it went down (the mouse is finger 0 on a desktop).
    int fingerId = -1;
    // Screen pixels, origin at the top-left corner, y down.
    Vec2 position;
    // Movement since last frame (zero on Began).
    Vec2 deltaPosition;
    // Where the finger went down.
    Vec2 pressPosition;
    TouchPhase phase = TouchPhase::Began;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace ry
