#pragma once

#include <cmath>
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace mallard {

// World-space shapes of the collision layer. Every query shape is a segment with a radius: a point (ray), a
// sphere, or the upright capsule of a character controller.

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    Aabb expanded(float by) const { return {min - by, max + by}; }
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// All points within radius of the segment a-b; a == b is a sphere.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
};

// An oriented box: axes are the unit columns of its rotation.
struct Box {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.5f};
};

// A box whose axes are the world's: the common case of floors, walls and triggers, with tests that skip the
// rotation into and out of the box's frame.
struct AlignedBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
};

struct Triangle {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec3 c{0.0f};
};

inline bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// floor(v) as a cell index within [0, cells - 1]; NaN gives 0.
inline int32_t cellIndex(float v, int32_t cells) {
    const float f = std::floor(v);
    if (!(f >= 0.0f)) return 0;
    return f >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int32_t>(f);
}

Aabb boundsOf(const Sphere& s);
Aabb boundsOf(const Capsule& c);
Aabb boundsOf(const Box& b);
Aabb boundsOf(const AlignedBox& b);
Aabb boundsOf(const Triangle& t);

} // namespace mallard
