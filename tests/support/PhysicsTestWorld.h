#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/World.h"

#include <string>
#include <vector>

namespace mallard::test {

// A test world with a physics world and helpers that place colliders and character controllers.
class PhysicsTestWorld : public World {
public:
    explicit PhysicsTestWorld(float dt = 1.0f / 60.0f, PhysicsWorld::Settings settings = {})
        : World(dt), physics_(engine().addService(std::make_unique<PhysicsWorld>(settings))) {}

    PhysicsWorld& physics() { return physics_; }

    BoxCollider& box(std::string name, const glm::vec3& center, const glm::vec3& size, bool isStatic = true) {
        SceneObject& o = object(std::move(name));
        o.transform().localPosition = center;
        BoxCollider& b = o.addComponent<BoxCollider>();
        b.size = size;
        b.isStatic = isStatic;
        refresh(b);
        return b;
    }

    // A floor whose top is at y = 0.
    BoxCollider& floor(float half = 50.0f) { return box("Floor", {0.0f, -0.5f, 0.0f}, {2 * half, 1.0f, 2 * half}); }

    CharacterController& character(std::string name, const glm::vec3& position, float radius = 0.3f,
                                   float height = 1.6f) {
        SceneObject& o = object(std::move(name));
        o.transform().localPosition = position;
        CharacterController& c = o.addComponent<CharacterController>();
        c.radius = radius;
        c.height = height;
        refresh(c);
        return c;
    }

    // Fields set after adding take effect when the body rejoins the world.
    static void refresh(PhysicsBody& body) {
        body.setEnabled(false);
        body.setEnabled(true);
    }

private:
    PhysicsWorld& physics_;
};

} // namespace mallard::test
