#pragma once

#include "platform/core/Compat.h"
#include <utility>

namespace mallard {

// A timed routine: a coroutine owned by a component and resumed by the engine in phase 7 of the frame.
//   Routine Fade::run() { for (;;) { step(); co_await next_frame(); } }
// Starting one (Component::startRoutine) runs it at once up to its first wait.
class Routine {
public:
    enum class WaitKind { None, Seconds, NextFrame };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = Routine::WaitKind::Seconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = Routine::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Resume after this many scaled seconds; a wait shorter than a frame ends on the next frame.
inline WaitSeconds wait_seconds(float seconds) {
    return {seconds};
}
// Resume on the next frame (also while the time scale is 0).
inline NextFrame next_frame() {
    return {};
}

} // namespace mallard
