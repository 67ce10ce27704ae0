#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace mallard {

Frustum Frustum::fromViewProjection(const glm::mat4& viewProjection) {
    // Each plane is the fourth row of the matrix plus or minus one of the first three.
    const glm::mat4 m = glm::transpose(viewProjection);
    Frustum f{};
    for (int axis = 0; axis < 3; ++axis) {
        f.planes[static_cast<size_t>(axis * 2)] = m[3] + m[axis];
        f.planes[static_cast<size_t>(axis * 2 + 1)] = m[3] - m[axis];
    }
    for (glm::vec4& p : f.planes)
        p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::mayContainSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

} // namespace mallard
