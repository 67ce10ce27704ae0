/*
 * Runs delayed calls from a heap and coroutines from a list, both against the shared Time. Calls
 * wait under a due time and a sequence number until runDueCalls pops them. A routine runs at once
 * in start, then resume records what it waits for, and resumeDue checks that on later frames.
 * Cancelling marks entries instead of removing them, so the containers stay intact while user code
 * runs inside them.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace mallard {

struct Scheduler::DelayedCall {
    double due;
    uint64_t seq;
    Ref<Component> target;
    const MethodInfo* method; // null once cancelled
    MethodArg arg;
};

// Slots do not free their coroutine themselves: whoever destroys the handle must also set
// finished, or it would be destroyed twice.
struct Scheduler::Slot {
    Routine::Handle handle;
    Component* owner; // valid while the slot is not finished: routines stop before their owner is freed
    Routine::WaitKind waitKind = Routine::WaitKind::None;
    double due = 0.0;
    int64_t waitFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace {

// Min-heap order on (due, request order).
constexpr auto laterCall = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };

bool gone(const SceneObject& object) {
    return !object.activeInHierarchy() || object.isDestroyed();
}

} // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
    for (auto& slot : routines_)
        if (!slot->finished) slot->handle.destroy();
}

void Scheduler::invoke(Component& target, const MethodInfo& method, float delaySeconds, MethodArg arg) {
    const double dueTime = time_.time + std::max(0.0f, delaySeconds);
    calls_.push_back({dueTime, nextCallSeq_++, Ref<Component>(target), &method, std::move(arg)});
    std::push_heap(calls_.begin(), calls_.end(), laterCall);
}

void Scheduler::cancel(const Component& target, const MethodInfo* method) {
    // Clearing the method leaves due and seq alone, so the heap order holds; runDueCalls discards
    // the entry when its time comes.
    for (DelayedCall& call : calls_)
        if (call.target.id() == target.objectId() && (!method || call.method == method)) call.method = nullptr;
}

bool Scheduler::isInvoking(const Component& target, const MethodInfo& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return call.method == &method && call.target.id() == target.objectId();
    });
}

void Scheduler::runDueCalls() {
    // Without this limit, a method that invokes itself with zero delay would keep the loop going
    // forever.
    const uint64_t seqLimit = nextCallSeq_;
    while (!calls_.empty()) {
        const DelayedCall& top = calls_.front();
        if (!due(top.due) || top.seq >= seqLimit) break;
        std::pop_heap(calls_.begin(), calls_.end(), laterCall);
        // Taken out of the heap before the call, since the method may invoke again and reallocate
        // calls_. By then isInvoking no longer counts this call.
        DelayedCall call = std::move(calls_.back());
        calls_.pop_back();
        Component* target = call.target.get();
        if (call.method && target && !target->gameObject().isDestroyed()) call.method->invoke(*target, call.arg);
    }
}

void Scheduler::start(Component& owner, Routine routine) {
    if (gone(owner.gameObject())) {
        Log::error("a routine cannot start on the inactive object \"" + owner.gameObject().path() + "\"");
        // The Routine parameter still owns the coroutine here and destroys it on return.
        return;
    }
    routines_.push_back(std::make_unique<Slot>(Slot{.handle = routine.release(), .owner = &owner}));
    // Each slot has its own allocation, so this reference survives even if the routine starts
    // others and routines_ grows.
    resume(*routines_.back());
}

bool Scheduler::resume(Slot& slot) {
    slot.running = true;
    slot.handle.resume();
    slot.running = false;
    // A stop requested during the run takes effect here, now that the coroutine is suspended.
    if (slot.stopRequested || slot.handle.done()) {
        slot.handle.destroy();
        slot.finished = true;
        return false;
    }
    Routine::promise_type& promise = slot.handle.promise();
    slot.waitKind = promise.waitKind;
    slot.due = time_.time + promise.waitSeconds;
    // Suspending in frame 10 gives waitFrame 10, so resumeDue passes over the slot until frame 11,
    // even for a wait of zero seconds.
    slot.waitFrame = time_.frameCount;
    return true;
}

void Scheduler::cancel(Slot& slot) {
    if (slot.finished) return;
    if (slot.running) {
        slot.stopRequested = true; // destroyed once it suspends; a running coroutine cannot be destroyed
        return;
    }
    slot.handle.destroy();
    slot.finished = true;
}

void Scheduler::stop(const Component& owner) {
    for (auto& slot : routines_)
        if (!slot->finished && slot->owner == &owner) cancel(*slot);
}

void Scheduler::stopOrphaned() {
    for (auto& slot : routines_)
        if (!slot->finished && gone(slot->owner->gameObject())) cancel(*slot);
}

void Scheduler::resumeDue() {
    // Routines started while this runs wait at least until the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Slot& slot = *routines_[i];
        if (slot.finished || time_.frameCount <= slot.waitFrame) continue;
        if (slot.waitKind == Routine::WaitKind::Seconds && !due(slot.due)) continue;
        resume(slot);
    }
    // Finished slots are removed after the loop, so the indexes used above stay valid.
    std::erase_if(routines_, [](const auto& slot) { return slot->finished; });
}

} // namespace mallard
