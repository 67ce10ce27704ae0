#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace mallard {

// The six planes of a view volume, for skipping what the camera cannot see.
struct Frustum {
    std::array<glm::vec4, 6> planes; // (normal, distance), normals pointing inside

    // The view volume of a GL clip-space projection (-w <= x, y, z <= w).
    static Frustum fromViewProjection(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane (so it may keep a few spheres near corners).
    bool mayContainSphere(const glm::vec3& centre, float radius) const;
};

} // namespace mallard
