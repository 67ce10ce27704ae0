#pragma once

namespace mallard {

class Engine;

// Where a service's phase-1 work runs. The engine runs the slots in this order whatever the order the services
// were added in: a click listener sees this frame's input, and callbacks handed over by SDK threads see both.
// Services of one slot run in the order they were added.
enum class FrameSlot { Input, UiClicks, MainThreadQueue, Other };
// Where a service's phase-3 work runs: the collision world first, then anything that reads what it found.
enum class PhysicsSlot { Collisions, Other };
// Where a service's end-of-frame work runs: the ad screen counts how long its advert has been up before the test
// networks advance their loads (a fill and a close in one frame keep one order), then animation advances its poses.
enum class EndSlot { AdScreen, AdNetworks, Animation, Other };

// A runtime service owned by the engine (input, physics, audio, store, ads...). Each of its frame hooks runs by
// its slot; services of one slot run in the order they were added.
class Service {
public:
    virtual ~Service() = default;
    virtual FrameSlot frameSlot() const { return FrameSlot::Other; }
    virtual PhysicsSlot physicsSlot() const { return PhysicsSlot::Other; }
    virtual EndSlot endSlot() const { return EndSlot::Other; }
    // An engine takes one service of each type, since lookups find only the first; a type whose instances are
    // told apart some other way says so here.
    virtual bool allowsSeveral() const { return false; }
    // Phase 1 of the frame: publish input, dispatch UI clicks, drain callbacks handed to the main thread.
    virtual void beginFrame(Engine& /*engine*/, float /*dt*/) {}
    // Phase 3: the physics step.
    virtual void physicsStep(Engine& /*engine*/) {}
    // After phase 8 (the app renders after this).
    virtual void endFrame(Engine& /*engine*/) {}
};

} // namespace mallard
