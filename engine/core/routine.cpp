/*
 * Runs coroutines from a list of entries. Start appends an entry and resumes it at once; a
 * co_await leaves a wait record in the promise, and Tick resumes the entries whose wait is over.
 * Routines can start or stop others while they run, so stopping marks entries, and tickDepth_ puts
 * off their removal while a loop or a resume is still using indexes.
 */
#include "engine/core/routine.hpp"

#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace ry {

namespace detail {
uint64_t CurrentFrame() { return Time::FrameCount(); }
double CurrentGameTime() { return Time::GameTime(); }
double CurrentRealTime() { return Time::RealTime(); }
}  // namespace detail

// Once this returns, the coroutine goes to its final suspend point, so Resume sees it as done and
// frees it; the exception does not reach Tick.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("timed routine failed: ") + e.what());
    } catch (...) {
        LogError("timed routine failed with an unknown exception");
    }
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Object* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Entry e;
    e.handle = h;
    e.owner = Ref<Object>(owner);
    // Tells a routine without an owner from one whose owner has died, as both refs read null.
    e.hasOwner = owner != nullptr;
    e.id = ++nextId_;
    entries_.push_back(std::move(e));
    const uint64_t id = entries_.back().id;
    Resume(entries_.size() - 1);
    // The synchronous part may already have finished it.
    return {id};
}

void RoutineScheduler::Resume(size_t i) {
    entries_[i].running = true;
    // Cleared before resuming because the next co_await fills in only the fields it needs.
    entries_[i].handle.promise().wait = {};
    Routine::Handle h = entries_[i].handle;
    const uint64_t id = entries_[i].id;
    ++tickDepth_;
    h.resume();
    --tickDepth_;
    // The vector may have grown while the routine ran; find the entry again.
    if (i >= entries_.size() || entries_[i].id != id) {
        for (i = 0; i < entries_.size() && entries_[i].id != id; ++i) {
        }
    }
    Entry& e = entries_[i];
    e.running = false;
    // The routine may have been stopped during its own run: Stop only marks a running entry, since
    // a coroutine may be destroyed only while suspended.
    if (h.done() || e.stopped) {
        h.destroy();
        e.handle = {};
        e.stopped = true;
        if (tickDepth_ == 0) Compact();
    }
}

void RoutineScheduler::Stop(RoutineHandle rh) {
    if (!rh) return;
    for (auto& e : entries_) {
        if (e.id != rh.id || e.stopped) continue;
        e.stopped = true;
        if (!e.running) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (tickDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Object* owner) {
    if (!owner) return;
    bool any = false;
    for (auto& e : entries_) {
        if (e.stopped || !e.hasOwner) continue;
        // Matches only while the owner's handle is live; ~RoutineOwner calls this before ~Object
        // releases the slot.
        if (e.owner.Get() != owner) continue;
        e.stopped = true;
        any = true;
        if (!e.running) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (any && tickDepth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) {
        if (e.handle && !e.running) {
            e.handle.destroy();
            e.handle = {};
        }
        e.stopped = true;
    }
    if (tickDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e.id == h.id) return !e.stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e.stopped;
    return n;
}

bool RoutineScheduler::IsReady(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (Time::FrameCount() < w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frames: return true;
        // The tolerance accepts a clock that falls short of the deadline by a rounding error.
        case RoutineWait::Kind::GameSeconds: return Time::GameTime() >= w.deadline - 1e-9;
        case RoutineWait::Kind::RealSeconds: return Time::RealTime() >= w.deadline - 1e-9;
        case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
        // An id that is no longer listed counts as finished, so waiting on handle 0 ends too.
        case RoutineWait::Kind::Routine: return !IsRunning({w.routineId});
    }
    return true;
}

void RoutineScheduler::Tick() {
    ++tickDepth_;
    // Routines started during this tick wait for the next one.
    const size_t n = entries_.size();
    // Start, Stop and StopAll erase nothing while tickDepth_ is above zero, so indexes below n
    // stay valid even if entries_ grows.
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        if (entries_[i].hasOwner && !entries_[i].owner) {
            // The owner died without stopping us: never resume into it.
            entries_[i].handle.destroy();
            entries_[i].handle = {};
            entries_[i].stopped = true;
            continue;
        }
        if (!IsReady(entries_[i])) continue;
        Resume(i);
    }
    --tickDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    // A running entry must stay, because Resume looks it up by id once the coroutine hands control
    // back.
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
}

}  // namespace ry
