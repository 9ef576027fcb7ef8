#pragma once
// Wall-clock delayed calls: the delay is counted by a system timer thread in
// real time (it keeps running while the game is paused or the frame loop
// stalls), and the callback then runs on the main thread at the next drain of
// MainThreadQueue, never on the timer thread.
//
// A run without a window steps fixed frames, faster or slower than real time;
// there the delays are counted on the frames' clock instead (the unscaled time
// the frames add up to, which also runs while the game is paused), so the same
// run always sees the same calls at the same frame. The host switches the clock
// and adds DelayedActionSystem to its scene.

#include <cstdint>
#include <functional>

#include "engine/core/scene_system.hpp"

namespace ry {

struct DelayedActionHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

DelayedActionHandle DelayAction(double seconds, std::function<void()> callback);

// The callback will not run (also when it is already queued for the main thread).
void CancelDelayedAction(DelayedActionHandle handle);

enum class DelayClock { Wall, Frames };
// Calls waiting on the frames' clock are dropped on every switch: their times
// belong to the run that asked for them.
void SetDelayClock(DelayClock clock);
DelayClock CurrentDelayClock();

// Frames' clock: hands every call whose time has come to the main-thread queue,
// in the order of their times, just before the queue is drained.
class DelayedActionSystem final : public SceneSystem {
public:
    int Priority() const override { return -1001; }
    void OnInput() override;
};

}  // namespace ry
