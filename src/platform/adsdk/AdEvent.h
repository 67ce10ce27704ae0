#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mallard {

namespace detail {
struct ListenerSlot {
    bool connected = true;
};
} // namespace detail

// A connection to an AdEvent: the listener stays connected while this handle lives (move-only).
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::ListenerSlot> slot) : slot_(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            disconnect();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { disconnect(); }

    void disconnect() {
        if (auto slot = slot_.lock()) slot->connected = false;
        slot_.reset();
    }
    bool connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::ListenerSlot> slot_;
};

// An SDK event with listeners called on the main thread, in subscription order. Listeners may subscribe,
// disconnect, or destroy the event's owner while it is being emitted: a listener added during emit first
// hears the next one, a disconnected one is not called again.
template <class... Args> class AdEvent {
public:
    Subscription subscribe(std::function<void(Args...)> listener) {
        auto slot = std::make_shared<Slot>();
        slot->listener = std::move(listener);
        slots_.push_back(slot);
        return Subscription(slot);
    }

    void emit(const Args&... args) {
        std::erase_if(slots_, [](const auto& slot) { return !slot->connected; });
        const auto snapshot = slots_; // listeners may change slots_ or destroy this event
        for (const auto& slot : snapshot)
            if (slot->connected) slot->listener(args...);
    }

    int listenerCount() const {
        int n = 0;
        for (const auto& slot : slots_)
            n += slot->connected ? 1 : 0;
        return n;
    }

private:
    struct Slot : detail::ListenerSlot {
        std::function<void(Args...)> listener;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

} // namespace mallard
