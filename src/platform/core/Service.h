#pragma once

namespace mallard {

class Engine;

// A runtime service owned by the engine (input, physics, audio, store, ads...). The hooks run at fixed
// points of the frame, in the order the services were added.
class Service {
public:
    virtual ~Service() = default;
    // Phase 1 of the frame: publish input, dispatch UI clicks, drain callbacks handed to the main thread.
    virtual void beginFrame(Engine& /*engine*/, float /*dt*/) {}
    // Phase 3: the physics step.
    virtual void physicsStep(Engine& /*engine*/) {}
    // After phase 8 (the app renders after this).
    virtual void endFrame(Engine& /*engine*/) {}
};

} // namespace mallard
