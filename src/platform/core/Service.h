#pragma once

namespace mallard {

class Engine;

// Where a service's phase-1 work runs. The engine runs the slots in this order whatever the order the services
// were added in: a click listener sees this frame's input, and callbacks handed over by SDK threads see both.
// Services of one slot run in the order they were added.
enum class FrameSlot { Input, UiClicks, MainThreadQueue, Other };

// A runtime service owned by the engine (input, physics, audio, store, ads...). The physics and end-of-frame
// hooks run in the order the services were added; phase 1 runs by slot.
class Service {
public:
    virtual ~Service() = default;
    // The slot of this service's beginFrame.
    virtual FrameSlot frameSlot() const { return FrameSlot::Other; }
    // Phase 1 of the frame: publish input, dispatch UI clicks, drain callbacks handed to the main thread.
    virtual void beginFrame(Engine& /*engine*/, float /*dt*/) {}
    // Phase 3: the physics step.
    virtual void physicsStep(Engine& /*engine*/) {}
    // After phase 8 (the app renders after this).
    virtual void endFrame(Engine& /*engine*/) {}
};

} // namespace mallard
