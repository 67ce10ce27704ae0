#pragma once

#include "platform/physics/Shapes.h"

#include <optional>

namespace mallard {

// A shape moved in a straight line: an upright capsule (a vertical segment of half length halfHeight about
// origin, with a radius), which is a sphere when halfHeight is 0 and a ray when the radius is 0 too.
struct SweepQuery {
    glm::vec3 origin{0.0f};
    float halfHeight = 0.0f;
    float radius = 0.0f;
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    float maxDistance = 0.0f;

    Capsule capsuleAt(float distance) const;
};

// The first contact: how far the query moved, the contact normal (from the shape towards the query) and the
// contact point on the shape.
struct SweepHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 point{0.0f};
};

// Exact first contact within maxDistance. The query must start clear of the shape (callers test the start
// with separation() first); touching at the start while moving in is a contact at distance 0.
std::optional<SweepHit> sweep(const SweepQuery& query, const Sphere& shape);
std::optional<SweepHit> sweep(const SweepQuery& query, const Capsule& shape);
std::optional<SweepHit> sweep(const SweepQuery& query, const Box& shape);
std::optional<SweepHit> sweep(const SweepQuery& query, const AlignedBox& shape);
std::optional<SweepHit> sweep(const SweepQuery& query, const Triangle& shape);

} // namespace mallard
