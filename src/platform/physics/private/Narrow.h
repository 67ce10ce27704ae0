#pragma once

#include "platform/physics/private/Separation.h"
#include "platform/physics/private/Sweep.h"

#include <glm/common.hpp>
#include <variant>

namespace mallard {

// One convex piece of the world near a query: a body's own shape, or one triangle of ground.
using SolidShape = std::variant<Box, AlignedBox, Sphere, Capsule, Triangle>;

inline Aabb boundsOf(const SolidShape& s) {
    return std::visit([](const auto& shape) { return boundsOf(shape); }, s);
}

inline Separation separation(const Capsule& query, const SolidShape& s) {
    return std::visit([&](const auto& shape) { return separation(query, shape); }, s);
}

inline std::optional<SweepHit> sweep(const SweepQuery& query, const SolidShape& s) {
    return std::visit([&](const auto& shape) { return sweep(query, shape); }, s);
}

// The bounds of everything a query can touch on its way.
inline Aabb sweptBounds(const SweepQuery& q) {
    const Aabb a = boundsOf(q.capsuleAt(0.0f)), b = boundsOf(q.capsuleAt(q.maxDistance));
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

} // namespace mallard
