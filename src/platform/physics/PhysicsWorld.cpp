#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/private/Closest.h"

#include <cassert>

namespace mallard {

namespace {

Aabb bodyBounds(const BodyShape& shape) {
    return std::visit(
        [](const auto& s) -> Aabb {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(s)>>)
                return s->bounds();
            else
                return boundsOf(s);
        },
        shape);
}

// The exact overlap of a trigger volume with another body's volume (neither is ground).
bool overlaps(const SolidShape& trigger, const SolidShape& other) {
    const auto asBox = [](const SolidShape& s) -> std::optional<Box> {
        if (const auto* box = std::get_if<Box>(&s)) return *box;
        // An aligned box regains identity axes, so one box test serves turned and unturned boxes
        // alike.
        if (const auto* box = std::get_if<AlignedBox>(&s)) return Box{box->center, glm::mat3(1.0f), box->halfExtents};
        return std::nullopt;
    };
    if (const auto triggerBox = asBox(trigger))
        if (const auto otherBox = asBox(other)) return boxesOverlap(*triggerBox, *otherBox);
    // Otherwise one side is a sphere or capsule: a query capsule against the other's solid shape.
    const auto asQuery = [](const SolidShape& s) -> std::optional<Capsule> {
        if (const auto* sphere = std::get_if<Sphere>(&s))
            return Capsule{sphere->center, sphere->center, sphere->radius};
        if (const auto* capsule = std::get_if<Capsule>(&s)) return *capsule;
        return std::nullopt;
    };
    if (const auto query = asQuery(other)) return separation(*query, trigger).distance <= 0.0f;
    // other is a box here and two boxes returned above, so trigger must be round and asQuery has a
    // value. Distance 0 counts: touching is overlap.
    return separation(*asQuery(trigger), other).distance <= 0.0f;
}

} // namespace

// Refs, not pointers: a handler may deactivate or destroy either side, or take bodies out of the world.
struct PhysicsWorld::TriggerEvent {
    TriggerTracker::Kind kind;
    Ref<SceneObject> trigger;
    Ref<SceneObject> other;
};

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

PhysicsWorld::PhysicsWorld(Settings settings)
    : settings_(settings), staticGrid_(settings.cellSize), movingGrid_(settings.cellSize),
      triggerGrid_(settings.cellSize) {}

BroadphaseGrid& PhysicsWorld::gridOf(const BodyFlags& flags) {
    if (flags.isTrigger) return triggerGrid_;
    return flags.isStatic ? staticGrid_ : movingGrid_;
}

// Defined where TriggerEvent is complete, because destroying triggerEvents_ needs its full type.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::add(PhysicsBody& owner, const BodyFlags& flags, const BodyShape& shape) {
    assert(!(flags.isTrigger && std::holds_alternative<const GroundShape*>(shape)));
    uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
        bounds_.emplace_back();
        castStamps_.push_back(0);
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Body& body = bodies_[index];
    setShape(index, shape);
    body.owner = &owner;
    body.object = &owner.gameObject();
    body.flags = flags;
    body.alive = true;
    ++bodyCount_;
    gridOf(flags).insert(index, bounds_[index]);
    if (flags.isTrigger) {
        body.triggerSlot = static_cast<uint32_t>(triggers_.size());
        triggers_.push_back(index);
    }
    return {index, body.generation};
}

// The last trigger takes the place of the one that leaves: the step sorts its pairs, so their order is not the list's.
void PhysicsWorld::dropTrigger(uint32_t slot) {
    assert(slot < triggers_.size());
    const uint32_t moved = triggers_.back();
    triggers_[slot] = moved;
    bodies_[moved].triggerSlot = slot;
    triggers_.pop_back();
}

void PhysicsWorld::remove(BodyId id) {
    assert(id.index < bodies_.size());
    Body& body = bodies_[id.index];
    assert(body.alive && body.generation == id.generation);
    gridOf(body.flags).remove(id.index);
    if (body.flags.isTrigger) dropTrigger(body.triggerSlot);
    tracker_.forget(id.index); // a body that leaves reports no exit
    const uint32_t generation = body.generation + 1;
    body = Body{};
    body.generation = generation;
    freeSlots_.push_back(id.index);
    --bodyCount_;
}

void PhysicsWorld::move(BodyId id, const BodyShape& shape) {
    Body& body = bodies_.at(id.index);
    assert(body.alive && body.generation == id.generation);
    setShape(id.index, shape);
    gridOf(body.flags).update(id.index, bounds_[id.index]);
}

void PhysicsWorld::setShape(uint32_t index, const BodyShape& shape) {
    Body& body = bodies_[index];
    body.shape = shape;
    bounds_[index] = bodyBounds(shape);
    growWorldBounds(bounds_[index]);
    if (const auto* box = std::get_if<Box>(&shape)) {
        // The comparison is exact: a box turned by 90 degrees still lines up with the world but
        // keeps the general form, since its axes are not the identity.
        if (settings_.alignedBoxShortcut && box->axes == glm::mat3(1.0f))
            body.solid = AlignedBox{box->center, box->halfExtents};
        else
            body.solid = *box;
    } else if (const auto* sphere = std::get_if<Sphere>(&shape)) {
        body.solid = *sphere;
    } else if (const auto* capsule = std::get_if<Capsule>(&shape)) {
        body.solid = *capsule;
    }
}

void PhysicsWorld::growWorldBounds(const Aabb& bounds) {
    // The first body replaces the default box at the origin; merging instead would stretch a body
    // at x 100 to 102 into 0 to 102.
    if (!hasWorldBounds_) {
        worldBounds_ = bounds;
        hasWorldBounds_ = true;
        return;
    }
    worldBounds_ = {glm::min(worldBounds_.min, bounds.min), glm::max(worldBounds_.max, bounds.max)};
}

void PhysicsWorld::syncTransforms() {
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        Body& body = bodies_[i];
        // Static bodies are not read again here, and free slots have no owner to ask.
        if (!body.alive || body.flags.isStatic) continue;
        setShape(i, body.owner->worldShape());
        gridOf(body.flags).update(i, bounds_[i]);
    }
}

void PhysicsWorld::gatherSolids(const Aabb& region, const SceneObject* exclude, std::vector<Solid>& out) const {
    querySolids(region, [&](uint32_t index) {
        // The grid works by cells, so a candidate may share a cell with the region and still miss
        // it.
        if (!bounds_[index].overlaps(region)) return;
        const Body& body = bodies_[index];
        SceneObject* object = body.object;
        if (object == exclude) return;
        if (const auto* ground = std::get_if<const GroundShape*>(&body.shape)) {
            // triangles_ is shared scratch, cleared for each ground; out is only appended to.
            triangles_.clear();
            (*ground)->collect(region, triangles_);
            for (const Triangle& t : triangles_)
                out.push_back({t, mallard::boundsOf(t), object});
            return;
        }
        out.push_back({body.solid, bounds_[index], object});
    });
}

// ---- triggers ----

void PhysicsWorld::physicsStep(Engine& /*engine*/) {
    syncTransforms();
    updateTriggers();
    dispatch();
}

bool PhysicsWorld::reportsTo(uint32_t triggerIndex, uint32_t otherIndex) const {
    if (!bounds_[otherIndex].overlaps(bounds_[triggerIndex])) return false;
    const Body &trigger = bodies_[triggerIndex], &other = bodies_[otherIndex];
    if (other.object == trigger.object) return false;
    return overlaps(trigger.solid, other.solid);
}

void PhysicsWorld::updateTriggers() {
    triggerPairs_.clear();
    for (uint32_t t : triggers_) {
        // Only the moving grid is asked, which is why static bodies and other triggers are not
        // reported.
        movingGrid_.query(bounds_[t], [&](uint32_t other) {
            if (reportsTo(t, other)) triggerPairs_.push_back(TriggerTracker::key(t, other));
        });
    }
    triggerChanges_.clear();
    tracker_.update(triggerPairs_, triggerChanges_);
}

void PhysicsWorld::dispatch() {
    triggerEvents_.clear();
    // Objects are looked up for the whole list before the first handler runs, because a handler
    // that removes a body resets its slot, and a later add could reuse it.
    for (const auto& c : triggerChanges_)
        triggerEvents_.push_back(
            {c.kind, Ref<SceneObject>(bodies_[c.trigger].object), Ref<SceneObject>(bodies_[c.other].object)});
    const auto send = [](TriggerTracker::Kind kind, SceneObject& to, SceneObject& from) {
        switch (kind) {
        case TriggerTracker::Kind::Enter:
            to.sendTriggerEnter(from);
            break;
        case TriggerTracker::Kind::Stay:
            to.sendTriggerStay(from);
            break;
        case TriggerTracker::Kind::Exit:
            to.sendTriggerExit(from);
            break;
        }
    };
    for (const TriggerEvent& e : triggerEvents_) {
        if (!e.trigger || !e.other) continue;
        send(e.kind, *e.trigger, *e.other);
        // The first handler may have destroyed either object, so both are tested again before the
        // other side is told.
        if (!e.trigger || !e.other) continue;
        send(e.kind, *e.other, *e.trigger);
    }
}

} // namespace mallard
