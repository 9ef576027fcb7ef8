/*
 * Callbacks from any thread gather in one mutex-guarded list, which a drain swaps out whole and
 * then runs.
 */
#include "engine/platform/main_thread_queue.hpp"

namespace ry {

MainThreadQueue& MainThreadQueue::Get() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // The lock is released by now, so work may itself call Post without deadlocking on the
    // non-recursive mutex.
    for (auto& work : batch) work();
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace ry
