#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <memory>
#include <vector>

namespace mallard {

class Component;

// Delayed calls (phase 6 of the frame) and timed routines (phase 7), both counted in scaled time.
// Calls and routines die with their object; routines also stop for good when it becomes inactive.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls method on target after delaySeconds (negative counts as 0).
    void invoke(Component& target, const MethodInfo& method, float delaySeconds, MethodArg arg);
    // Cancels target's pending calls of method, or all of them when method is null.
    void cancel(const Component& target, const MethodInfo* method);
    bool isInvoking(const Component& target, const MethodInfo& method) const;
    // Runs the calls that are due, in (due time, request order); calls requested meanwhile wait for the next frame.
    void runDueCalls();

    // Runs the routine now up to its first wait; logs and drops it when its owner's object is inactive.
    void start(Component& owner, Routine routine);
    void stop(const Component& owner);
    // Stops the routines whose owner's object is inactive or being destroyed.
    void stopOrphaned();
    // Resumes the routines whose wait has ended, in the order they were started.
    void resumeDue();

private:
    struct DelayedCall;
    struct Slot;
    bool resume(Slot& slot);
    void cancel(Slot& slot);
    bool due(double dueTime) const { return dueTime <= time_.time + kTimeEpsilon; }

    const Time& time_;
    uint64_t nextCallSeq_ = 1;
    std::vector<DelayedCall> calls_; // a min-heap on (due, seq)
    std::vector<std::unique_ptr<Slot>> routines_;
};

} // namespace mallard
