#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <exception>

namespace mallard {
namespace {

const MethodInfo* findCallable(const Component& c, std::string_view method) {
    const MethodInfo* info = c.type().findMethod(method);
    if (!info) Log::error(c.type().name + " has no callable method named \"" + std::string(method) + "\"");
    return info;
}

bool argumentFits(const MethodInfo& m, const MethodArg& arg) {
    switch (m.arg) {
    case ArgKind::None:
        return std::holds_alternative<std::monostate>(arg);
    case ArgKind::Int:
        return std::holds_alternative<int32_t>(arg);
    case ArgKind::Float:
        return std::holds_alternative<float>(arg);
    case ArgKind::String:
        return std::holds_alternative<std::string>(arg);
    }
    // Reached only by an ArgKind value without a case above; the call is then refused.
    return false;
}

bool checkArgument(const Component& c, const MethodInfo& m, const MethodArg& arg) {
    if (argumentFits(m, arg)) return true;
    Log::error(c.type().name + "." + m.name + " was called with the wrong kind of argument");
    return false;
}

} // namespace

void Routine::promise_type::unhandled_exception() {
    Log::error("a timed routine threw an exception");
    std::terminate();
}

std::string Component::describe() const {
    return type().name + " on \"" + object_->path() + "\"";
}

Transform& Component::transform() const {
    // object_ starts out null, so this and the accessors below cannot be used in a component's
    // constructor.
    return object_->transform();
}

Engine& Component::engine() const {
    return object_->engine();
}

const Time& Component::time() const {
    return object_->engine().time();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside the world only the flag is kept; Engine::adopt acts on it when the object enters.
    if (object_->inWorld()) engine().refreshComponent(*this);
}

bool Component::invoke(std::string_view method, float delaySeconds, MethodArg arg) {
    const MethodInfo* info = findCallable(*this, method);
    if (!info || !checkArgument(*this, *info, arg)) return false;
    schedule(*info, delaySeconds, std::move(arg));
    return true;
}

void Component::schedule(const MethodInfo& method, float delaySeconds, MethodArg arg) {
    engine().scheduler().invoke(*this, method, delaySeconds, std::move(arg));
}

bool Component::call(std::string_view method, const MethodArg& arg) {
    const MethodInfo* info = findCallable(*this, method);
    if (!info || !checkArgument(*this, *info, arg)) return false;
    info->invoke(*this, arg);
    return true;
}

void Component::cancelInvoke(std::string_view method) {
    if (const MethodInfo* info = findCallable(*this, method)) engine().scheduler().cancel(*this, info);
}

void Component::cancelAllInvokes() {
    engine().scheduler().cancel(*this, nullptr);
}

bool Component::isInvoking(std::string_view method) const {
    // Not through findCallable: an unknown name is a plain false here, without an error in the
    // log.
    const MethodInfo* info = type().findMethod(method);
    return info && engine().scheduler().isInvoking(*this, *info);
}

const MethodInfo& Component::registeredMethod(const void* member, const char* call) const {
    for (const MethodInfo& m : type().methods)
        if (m.member == member) return m;
    Log::error(type().name + " does not register the method of a typed call (" + call + ")");
    std::abort();
}

void Component::startRoutine(Routine routine) {
    engine().scheduler().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    engine().scheduler().stop(*this);
}

} // namespace mallard
