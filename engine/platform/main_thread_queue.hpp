#pragma once
// Work handed to the main thread from other threads (the wall-clock timer).
// Post from any thread; the frame loop drains the queue once per frame, at the
// start of the frame, through MainThreadQueueSystem.

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/scene_system.hpp"

namespace ry {

class MainThreadQueue {
public:
    static MainThreadQueue& Get();

    void Post(std::function<void()> work);
    // Runs everything posted so far, in order; work posted while draining waits
    // for the next drain. Returns how many ran.
    size_t Drain();
    size_t Pending() const;

    // The thread that drains (the one that first called Get()).
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::thread::id mainThread_;
};

// Drains the queue at the start of each frame (add it with Scene::AddSystem).
class MainThreadQueueSystem final : public SceneSystem {
public:
    int Priority() const override { return -1000; }
    void OnInput() override { MainThreadQueue::Get().Drain(); }
};

}  // namespace ry
