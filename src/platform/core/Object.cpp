/*
 * Hands out ids from a process-wide slot table, so that a stored id can be checked after its
 * object is gone. Construction claims a slot, destruction bumps its generation and frees it, and
 * resolve compares generations before giving out the pointer.
 */
#include "platform/core/Object.h"

#include <cassert>
#include <vector>

namespace mallard {
namespace {

// Slot 0 is never used, so a default ObjectId never resolves.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectDB {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeSlots;
    int live = 0;
};

ObjectDB& db() {
    static ObjectDB instance;
    return instance;
}

} // namespace

Object::Object() {
    ObjectDB& d = db();
    uint32_t index;
    if (d.freeSlots.empty()) {
        index = static_cast<uint32_t>(d.slots.size());
        d.slots.push_back({});
    } else {
        index = d.freeSlots.back();
        d.freeSlots.pop_back();
    }
    d.slots[index].object = this;
    id_ = {index, d.slots[index].generation};
    ++d.live;
}

Object::~Object() {
    ObjectDB& d = db();
    Slot& slot = d.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Retires ids still held elsewhere: after {5, 1} is destroyed, slot 5 goes to a new object as
    // {5, 2}, and {5, 1} resolves to null.
    ++slot.generation;
    d.freeSlots.push_back(id_.index);
    --d.live;
}

Object* Object::resolve(ObjectId id) {
    const ObjectDB& d = db();
    if (id.index == 0 || id.index >= d.slots.size()) return nullptr;
    const Slot& slot = d.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int Object::liveCount() {
    return db().live;
}

} // namespace mallard
