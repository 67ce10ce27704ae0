/*
 * Joins a component to the physics world and takes it out again, with world_ as the mark of
 * membership.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace mallard {

void PhysicsBody::onEnabled() {
    PhysicsWorld* world = engine().findService<PhysicsWorld>();
    if (!world) {
        if (!reportedMissingWorld_)
            Log::error(describe() + ": the engine has no PhysicsWorld service, so it takes no part in collisions");
        reportedMissingWorld_ = true;
        return;
    }
    // prepare must run before worldShape, which for ground returns the shape that prepare builds.
    if (!prepare()) return;
    world_ = world;
    id_ = world->add(*this, flags(), worldShape());
}

void PhysicsBody::onDisabled() {
    leave();
}

void PhysicsBody::onDestroyed() {
    leave();
}

void PhysicsBody::leave() {
    // Both disabling and destroying end here, so a second call must do nothing.
    if (!world_) return;
    world_->remove(id_);
    world_ = nullptr;
    id_ = {};
}

glm::vec3 worldScale(const Transform& transform) {
    glm::vec3 scale = transform.localScale;
    // A local scale of 3 under a parent scaled by 2 gives 6.
    for (const Transform* t = transform.parent(); t; t = t->parent())
        scale *= t->localScale;
    return scale;
}

} // namespace mallard
