#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

#include <cassert>
#include <string_view>
#include <type_traits>
#include <utility>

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

    SceneObject& gameObject() const {
        assert(object_ && "a component reaches its object once it is on one, not in its constructor");
        return *object_;
    }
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
    // The same three named by member pointer, so a misspelt method does not compile:
    //   invoke<&GameManager::ShowGameGUI>(2.0f);
    // They go by the name the method is registered under, so the forms by name and scene bindings see these calls.
    // A member that this component's type does not register is a programmer error: logged, then abort.
    template <auto Method, class... Args> void invoke(float delaySeconds, Args&&... arg);
    template <auto Method> void cancelInvoke() { cancelInvoke(registered<Method>().name); }
    template <auto Method> bool isInvoking() const { return isInvoking(registered<Method>().name); }
    // The name a member of this component's type is registered under, for the other by-name forms (button
    // listeners); a member its type does not register aborts as above.
    template <auto Method> const std::string& methodName() const { return registered<Method>().name; }

    // Runs the routine now up to its first wait; the engine resumes it until it ends, or until this component's
    // object is deactivated or destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    template <class T> T* getComponent() const;

private:
    friend class SceneObject;
    friend class Engine;

    template <auto Method> const MethodInfo& registered() const {
        using Class = typename detail::MethodTraits<decltype(Method)>::Class;
        static_assert(std::is_base_of_v<Component, Class>, "a typed call names a method of a component");
        return registeredMethod(&detail::methodKey<Method>, __PRETTY_FUNCTION__);
    }
    const MethodInfo& registeredMethod(const void* member, const char* call) const;
    void schedule(const MethodInfo& method, float delaySeconds, MethodArg arg);

    SceneObject* object_ = nullptr;
    uint64_t creationSeq_ = 0;
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool created_ = false;
    bool started_ = false;
    bool dead_ = false;
};

template <auto Method, class... Args> void Component::invoke(float delaySeconds, Args&&... arg) {
    using Traits = detail::MethodTraits<decltype(Method)>;
    MethodArg value;
    if constexpr (Traits::arg == ArgKind::None) {
        static_assert(sizeof...(Args) == 0, "this method takes no argument");
    } else {
        static_assert(sizeof...(Args) == 1, "this method takes one argument");
        value.template emplace<typename Traits::Arg>(std::forward<Args>(arg)...);
    }
    schedule(registered<Method>(), delaySeconds, std::move(value));
}

} // namespace mallard

// Components always come with their objects.
#include "platform/core/SceneObject.h"
