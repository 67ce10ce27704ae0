#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

#include <string_view>

namespace mallard {

class Engine;
class SceneObject;
class Transform;
struct Time;

// One script on a scene object. Lifecycle steps are virtual with empty defaults; see DESIGN.md for when each runs.
// Only enabled components on active objects get start, per-frame and trigger steps.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual const TypeInfo& type() const = 0;

    // Lifecycle.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerStay(SceneObject& /*other*/) {}
    virtual void onTriggerExit(SceneObject& /*other*/) {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

    SceneObject& gameObject() const { return *object_; }
    // `Type on "Root/Child"`: how data errors name the component they are about.
    std::string describe() const;
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    // Switches the component on or off; the enabled and disabled steps run when its object is active.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    bool hasStarted() const { return started_; }
    uint64_t creationSeq() const { return creationSeq_; }
    // Its type's execution order, kept beside it when it joined the world: the start and per-frame lists sort by it.
    int executionOrder() const { return executionOrder_; }

    // Calls a registered method by name after a delay in scaled seconds. It runs even while this component is
    // disabled or its object inactive, and dies with the object. Returns false (and logs) for an unknown name.
    bool invoke(std::string_view method, float delaySeconds, MethodArg arg = {});
    // Calls a registered method by name now. Returns false (and logs) for an unknown name or a wrong argument.
    bool call(std::string_view method, const MethodArg& arg = {});
    void cancelInvoke(std::string_view method);
    void cancelAllInvokes();
    bool isInvoking(std::string_view method) const;

    // Runs the routine now up to its first wait; the engine resumes it until it ends, or until this component's
    // object is deactivated or destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    template <class T> T* getComponent() const;

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* object_ = nullptr;
    uint64_t creationSeq_ = 0;
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool created_ = false;
    bool started_ = false;
    bool dead_ = false;
};

} // namespace mallard

// Components always come with their objects.
#include "platform/core/SceneObject.h"
