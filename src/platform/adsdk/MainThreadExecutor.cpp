#include "platform/adsdk/MainThreadExecutor.h"

namespace mallard {

void MainThreadExecutor::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

int MainThreadExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

void MainThreadExecutor::beginFrame(Engine& /*engine*/, float /*dt*/) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Outside the lock: an action may hand over more work, which then waits for the next frame.
    for (auto& action : batch)
        action();
}

} // namespace mallard
