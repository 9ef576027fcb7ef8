/*
 * Keeps delayed callbacks in one of two time-ordered maps, one served by a lazily started timer
 * thread, the other polled by DelayedActionSystem as frames go by. Both routes end in PostClaimed,
 * which queues the call for the main thread, where Claim decides at the last moment whether it
 * still runs. An id set beside the maps records which calls are pending, so cancelling never has
 * to search a map.
 */
#include "engine/platform/delay_action.hpp"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/platform/main_thread_queue.hpp"

namespace ry {
namespace {

using Clock = std::chrono::steady_clock;

// Shared with the closures queued for the main thread, so a queued callback
// can still check whether it was cancelled.
struct TimerState {
    std::mutex mutex;
    std::condition_variable wake;
    std::multimap<Clock::time_point, std::pair<uint64_t, std::function<void()>>> due;
    // On the frames' clock: keyed by the unscaled frame time they are due at.
    std::multimap<double, std::pair<uint64_t, std::function<void()>>> dueOnFrames;
    DelayClock clock = DelayClock::Wall;
    // Ids neither run nor cancelled yet. A map entry, or a closure in the main-thread queue, whose
    // id is absent here is dead and gets skipped.
    std::unordered_set<uint64_t> live;
    uint64_t nextId = 0;
    bool stopping = false;

    // True once per id: the caller may run its callback.
    bool Claim(uint64_t id) {
        // Erasing under the mutex settles a race with Cancel: whichever erases the id first wins.
        std::lock_guard lock(mutex);
        return live.erase(id) > 0;
    }
};

class WallClockTimer {
public:
    WallClockTimer() {
        MainThreadQueue::Get();  // built first, so it outlives this timer
    }
    ~WallClockTimer() {
        {
            // Set under the mutex, or Run could test the flag, miss the notification and then
            // sleep on, leaving join stuck.
            std::lock_guard lock(state_->mutex);
            state_->stopping = true;
        }
        state_->wake.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    DelayedActionHandle Add(double seconds, std::function<void()> callback) {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->clock == DelayClock::Frames) {
                const uint64_t id = ++state_->nextId;
                state_->live.insert(id);
                // A negative or NaN delay fails the comparison and counts as 0. At frame time 2.0,
                // a delay of 0.5 is stored under 2.5.
                state_->dueOnFrames.emplace(Time::RealTime() + (seconds > 0 ? seconds : 0),
                                            std::make_pair(id, std::move(callback)));
                return {id};
            }
        }
        const auto when = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds > 0 ? seconds : 0));
        uint64_t id;
        {
            std::lock_guard lock(state_->mutex);
            id = ++state_->nextId;
            state_->live.insert(id);
            state_->due.emplace(when, std::make_pair(id, std::move(callback)));
            // Started on the first wall-clock call; the thread's own reference keeps the state
            // alive for it.
            if (!thread_.joinable()) thread_ = std::thread([s = state_] { Run(*s, s); });
        }
        state_->wake.notify_all();
        return {id};
    }

    void Cancel(uint64_t id) {
        std::lock_guard lock(state_->mutex);
        // The map entry stays until its time comes and is dropped then, its callback unrun.
        state_->live.erase(id);
    }

    void SetClock(DelayClock clock) {
        std::lock_guard lock(state_->mutex);
        for (auto& [when, entry] : state_->dueOnFrames) state_->live.erase(entry.first);
        state_->dueOnFrames.clear();
        state_->clock = clock;
    }

    DelayClock clock() const {
        std::lock_guard lock(state_->mutex);
        return state_->clock;
    }

    void PostDueOnFrames() {
        std::vector<std::pair<uint64_t, std::function<void()>>> ready;
        {
            std::lock_guard lock(state_->mutex);
            // Summed frame times carry rounding error: sixty steps of 1/60 may land just under
            // 1.0, and without the slack a call due at 1.0 would slip to the next frame.
            const double now = Time::RealTime() + 1e-9;
            auto end = state_->dueOnFrames.upper_bound(now);
            for (auto it = state_->dueOnFrames.begin(); it != end; ++it) ready.push_back(std::move(it->second));
            state_->dueOnFrames.erase(state_->dueOnFrames.begin(), end);
        }
        for (auto& [id, callback] : ready) PostClaimed(state_, id, std::move(callback));
    }

private:
    // Hands a due call to the main thread, which runs it unless it was
    // cancelled (or the clock reset) in between.
    static void PostClaimed(std::shared_ptr<TimerState> shared, uint64_t id, std::function<void()> callback) {
        MainThreadQueue::Get().Post([shared = std::move(shared), id, cb = std::move(callback)] {
            if (shared->Claim(id)) cb();
        });
    }

    static void Run(TimerState& s, const std::shared_ptr<TimerState>& shared) {
        std::unique_lock lock(s.mutex);
        while (!s.stopping) {
            if (s.due.empty()) {
                s.wake.wait(lock);
                continue;
            }
            auto first = s.due.begin();
            if (Clock::now() < first->first) {
                // The deadline is passed by reference into the map node, which stays valid during
                // the wait because only this loop removes entries from due.
                s.wake.wait_until(lock, first->first);
                continue;
            }
            auto [id, callback] = std::move(first->second);
            s.due.erase(first);
            if (!s.live.contains(id)) continue;  // cancelled while waiting
            lock.unlock();
            PostClaimed(shared, id, std::move(callback));
            lock.lock();
        }
    }

    std::shared_ptr<TimerState> state_ = std::make_shared<TimerState>();
    std::thread thread_;
};

WallClockTimer& Timer() {
    static WallClockTimer timer;
    return timer;
}

}  // namespace

DelayedActionHandle DelayAction(double seconds, std::function<void()> callback) {
    return Timer().Add(seconds, std::move(callback));
}

void CancelDelayedAction(DelayedActionHandle handle) {
    // Ids start at 1, so 0 marks a handle with no call behind it.
    if (handle) Timer().Cancel(handle.id);
}

void SetDelayClock(DelayClock clock) { Timer().SetClock(clock); }

DelayClock CurrentDelayClock() { return Timer().clock(); }

void DelayedActionSystem::OnInput() { Timer().PostDueOnFrames(); }

}  // namespace ry
