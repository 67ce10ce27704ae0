#pragma once

#include "platform/core/Object.h"

#include <type_traits>

namespace mallard {

// The untyped part of every Ref: what the type registry copies, remaps and validates.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : id_(object ? object->objectId() : ObjectId{}) {}

    Object* object() const { return Object::resolve(id_); }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    void assign(const Object* object) { id_ = object ? object->objectId() : ObjectId{}; }
    bool operator==(const RefBase& other) const { return id_ == other.id_; }

private:
    ObjectId id_;
};

// A weak reference to a scene object or component: false when unset or once its target is destroyed.
// Only ever assigned from a T, so the stored object is known to be a T.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const = default;
};

} // namespace mallard
