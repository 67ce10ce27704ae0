#pragma once

#include "platform/core/Service.h"

#include <functional>
#include <mutex>
#include <vector>

namespace mallard {

// Hands work from SDK threads to the engine's main thread. Actions handed over before a frame begins run
// at the start of that frame (phase 1), in the order they were handed over; an action handed over while the
// queue is being drained runs in the frame after.
class MainThreadExecutor : public Service {
public:
    // Safe from any thread.
    void post(std::function<void()> action);
    // Number of actions waiting; safe from any thread.
    int pending() const;

    FrameSlot frameSlot() const override { return FrameSlot::MainThreadQueue; }
    void beginFrame(Engine& engine, float dt) override;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace mallard
