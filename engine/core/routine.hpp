#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() {
//       while (true) {
//           co_await WaitSeconds(0.5f);      // game time (stands still at time scale 0)
//           co_await WaitRealSeconds(0.1f);  // real time
//           co_await NextFrame();
//           co_await WaitUntil([&] { return ready; });
//       }
//   }
//   RoutineHandle h = StartRoutine(Blink());   // from a Component
//
// Starting a routine runs it synchronously up to its first wait. A routine is
// owned by a component or a RoutineOwner; it stops when the owner is
// deactivated or destroyed, and is never resumed after its owner died.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"

namespace ry {

struct RoutineWait {
    enum class Kind : uint8_t { None, Frames, GameSeconds, RealSeconds, Until, Routine };
    Kind kind = Kind::None;
    uint64_t frame = 0;
    double deadline = 0;
    uint64_t routineId = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies one started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
template <class Fill>
struct RoutineAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
    void await_resume() const noexcept {}
};
template <class Fill>
RoutineAwaiter<Fill> MakeAwaiter(Fill f) {
    return {std::move(f)};
}
uint64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
}  // namespace detail

// Resumes in the next frame (n frames later).
inline auto NextFrame(int frames = 1) {
    return detail::MakeAwaiter([frames](RoutineWait& w) {
        w.kind = RoutineWait::Kind::Frames;
        w.frame = detail::CurrentFrame() + static_cast<uint64_t>(frames < 1 ? 1 : frames);
    });
}
// Resumes once this many seconds of game time have passed.
inline auto WaitSeconds(float seconds) {
    return detail::MakeAwaiter([seconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::GameSeconds;
        w.deadline = detail::CurrentGameTime() + seconds;
        w.frame = detail::CurrentFrame() + 1;
    });
}
// Resumes once this many seconds of real time have passed, paused or not.
inline auto WaitRealSeconds(float seconds) {
    return detail::MakeAwaiter([seconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::RealSeconds;
        w.deadline = detail::CurrentRealTime() + seconds;
        w.frame = detail::CurrentFrame() + 1;
    });
}
// Checked once per frame, from the next frame on.
inline auto WaitUntil(std::function<bool()> predicate) {
    return detail::MakeAwaiter([p = std::move(predicate)](RoutineWait& w) mutable {
        w.kind = RoutineWait::Kind::Until;
        w.predicate = std::move(p);
        w.frame = detail::CurrentFrame() + 1;
    });
}
// Resumes when another started routine has finished or was stopped.
inline auto WaitForRoutine(RoutineHandle other) {
    return detail::MakeAwaiter([other](RoutineWait& w) {
        w.kind = RoutineWait::Kind::Routine;
        w.routineId = other.id;
        w.frame = 0;
    });
}

// An Object so that plain owners can tell when the scene that ran their
// routines is gone.
class RoutineScheduler final : public Object {
public:
    RoutineScheduler() { entries_.reserve(64); }
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. A null owner means the routine is
    // owned by nobody and runs to its end.
    RoutineHandle Start(Object* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Object* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle h) const;
    // Resumes every routine whose wait is over; called once per frame.
    void Tick();
    size_t Count() const;

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Object> owner;
        bool hasOwner = false;
        bool stopped = false;
        bool running = false;
        uint64_t id = 0;
    };
    bool IsReady(const Entry& e) const;
    // Resumes entry i; returns false when it finished or was stopped (and is gone).
    void Resume(size_t i);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int tickDepth_ = 0;
};

// Owner for routines of plain objects (managers); stops them when destroyed.
// It may outlive its scheduler (a manager kept past its scene): then every call
// does nothing, and a routine started then never runs.
class RoutineOwner : public Object {
public:
    explicit RoutineOwner(RoutineScheduler& s) : scheduler_(&s) {}
    ~RoutineOwner() override {
        if (RoutineScheduler* s = scheduler_.Get()) s->StopAll(this);
    }
    RoutineHandle StartRoutine(Routine r) {
        RoutineScheduler* s = scheduler_.Get();
        return s ? s->Start(this, std::move(r)) : RoutineHandle{};
    }
    void StopRoutine(RoutineHandle h) {
        if (RoutineScheduler* s = scheduler_.Get()) s->Stop(h);
    }
    void StopAllRoutines() {
        if (RoutineScheduler* s = scheduler_.Get()) s->StopAll(this);
    }

private:
    Ref<RoutineScheduler> scheduler_;
};

}  // namespace ry
