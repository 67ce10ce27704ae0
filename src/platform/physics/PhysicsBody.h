#pragma once

#include "platform/core/Component.h"
#include "platform/physics/GroundShape.h"
#include "platform/physics/Shapes.h"

#include <cstdint>
#include <limits>
#include <variant>

namespace mallard {

class PhysicsWorld;

// A body's shape in world space: a solid or trigger volume, or static ground.
using BodyShape = std::variant<Box, Sphere, Capsule, const GroundShape*>;

struct BodyId {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool valid() const { return index != std::numeric_limits<uint32_t>::max(); }
};

struct BodyFlags {
    bool isTrigger = false;
    bool isStatic = false; // scenery: placed once, never moves, never reports to triggers
    bool isController = false;
};

// A component that takes part in collisions: it joins the engine's physics world while it is enabled on an
// active object and leaves it when disabled, deactivated or destroyed.
class PhysicsBody : public Component {
public:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

    // Where the body is now, from its transform and fields.
    virtual BodyShape worldShape() const = 0;
    virtual BodyFlags flags() const = 0;
    bool inWorld() const { return world_ != nullptr; }

protected:
    // Checks the fields and builds what the shape needs; false (and logged) keeps the body out of the world.
    virtual bool prepare() { return true; }
    PhysicsWorld* world() const { return world_; }
    BodyId bodyId() const { return id_; }

private:
    void leave();

    PhysicsWorld* world_ = nullptr;
    BodyId id_;
    bool reportedMissingWorld_ = false;
};

// The object's scale in world space (the product of the local scales up the parents; shear is ignored).
glm::vec3 worldScale(const Transform& transform);

} // namespace mallard
