#pragma once

#include "platform/physics/Shapes.h"

#include <memory>
#include <optional>
#include <vector>

namespace mallard::test {

// Bullet as the reference for our collision layer: a collision world holding copies of our shapes with sharp
// edges (no collision margins), answering ray casts, sphere and upright capsule sweeps and overlaps.
// Linked into the tests only.
class BulletReference {
public:
    BulletReference();
    ~BulletReference();
    BulletReference(const BulletReference&) = delete;
    BulletReference& operator=(const BulletReference&) = delete;

    // Each returns the index of the object in the reference world.
    int add(const Box& box);
    int add(const Sphere& sphere);
    int add(const Capsule& capsule);
    int add(const std::vector<Triangle>& triangles);
    void clear();

    struct Hit {
        float distance;
        glm::vec3 normal;
        int object;
    };
    std::optional<Hit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;
    // A sphere (halfHeight 0) or an upright capsule moved from origin along direction.
    std::optional<Hit> sweep(const glm::vec3& origin, float halfHeight, float radius, const glm::vec3& direction,
                             float maxDistance) const;
    // The gap between an upright capsule (a sphere when halfHeight is 0) centred at center and a convex
    // object (a box, sphere, capsule or single triangle); negative when they overlap.
    float distance(const glm::vec3& center, float halfHeight, float radius, int object) const;
    // Where the query first touches the convex object, found by conservative advancement on distance() (exact
    // to a micrometre, where Bullet's own ray casts miss sharp boxes and its sweeps stop short).
    std::optional<float> advance(const glm::vec3& origin, float halfHeight, float radius, const glm::vec3& direction,
                                 float maxDistance, int object) const;
    // Whether the query capsule (a sphere when its ends meet) or box overlaps object i.
    bool overlaps(const Capsule& query, int object);
    bool overlaps(const Box& query, int object);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace mallard::test
