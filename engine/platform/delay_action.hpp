#pragma once
// Wall-clock delayed calls: the delay is counted by a system timer thread in
// real time (it keeps running while the game is paused or the frame loop
// stalls), and the callback then runs on the main thread at the next drain of
// MainThreadQueue, never on the timer thread.

#include <cstdint>
#include <functional>

namespace ry {

struct DelayedActionHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

DelayedActionHandle DelayAction(double seconds, std::function<void()> callback);

// The callback will not run (also when it is already queued for the main thread).
void CancelDelayedAction(DelayedActionHandle handle);

}  // namespace ry
