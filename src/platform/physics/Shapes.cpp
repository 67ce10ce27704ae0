/*
 * Computes the axis-aligned bounds of each collision shape, for cheap tests ahead of the exact
 * ones.
 */
#include "platform/physics/Shapes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace mallard {

Aabb boundsOf(const Sphere& s) {
    return {s.center - s.radius, s.center + s.radius};
}

Aabb boundsOf(const Capsule& c) {
    return {glm::min(c.a, c.b) - c.radius, glm::max(c.a, c.b) + c.radius};
}

Aabb boundsOf(const Box& b) {
    // Each box axis adds its absolute share per world direction: half extents of 1 turned 45
    // degrees about y reach 0.707 + 0.707 = 1.414 in x.
    const glm::vec3 reach = glm::abs(b.axes[0]) * b.halfExtents.x + glm::abs(b.axes[1]) * b.halfExtents.y +
                            glm::abs(b.axes[2]) * b.halfExtents.z;
    return {b.center - reach, b.center + reach};
}

Aabb boundsOf(const AlignedBox& b) {
    return {b.center - b.halfExtents, b.center + b.halfExtents};
}

Aabb boundsOf(const Triangle& t) {
    return {glm::min(glm::min(t.a, t.b), t.c), glm::max(glm::max(t.a, t.b), t.c)};
}

} // namespace mallard
