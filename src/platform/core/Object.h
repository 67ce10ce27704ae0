#pragma once

#include <cstdint>

namespace mallard {

// A generational handle: the slot index and the generation the slot had when the object was registered.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of everything a Ref can point at (scene objects and components). Registration gives it a live id;
// the destructor retires the id, so every Ref to it reads false from then on.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }

    // The live object with this id, or null once it has been destroyed.
    static Object* resolve(ObjectId id);
    // Number of live objects (scene objects and components) in the process, for leak checks.
    static int liveCount();

private:
    ObjectId id_;
};

} // namespace mallard
