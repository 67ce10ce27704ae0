#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

#include <glm/vec3.hpp>

namespace mallard {

// The nearest hit of a ray or sphere cast. distance is how far the ray (or the sphere's centre) travelled;
// point is the contact on the collider and normal its surface normal there.
struct RaycastHit {
    Ref<SceneObject> object;
    Ref<PhysicsBody> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

} // namespace mallard
