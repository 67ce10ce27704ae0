#include "platform/physics/private/Separation.h"

#include "platform/physics/private/Closest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <span>

namespace mallard {

namespace {

constexpr float kTouching = 1e-12f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// From the nearest pair when the query's core does not meet the shape's core.
Separation fromPair(const ClosestPair& pair, float radii, float shapeRadius) {
    const float d = std::sqrt(pair.distanceSquared);
    const glm::vec3 n = d > 1e-6f ? (pair.onFirst - pair.onSecond) / d : kUp;
    return {d - radii, n, pair.onSecond + n * shapeRadius};
}

// The smallest push along candidate axes that separates the query segment from a convex set given by its
// points (separating axis test); used once the cores meet, where no nearest pair gives a direction.
template <size_t N>
Separation pushOut(const Capsule& q, const std::array<glm::vec3, N>& points, std::span<const glm::vec3> axes) {
    constexpr float kNone = -std::numeric_limits<float>::max();
    Separation best{kNone, kUp, q.a};
    for (glm::vec3 axis : axes) {
        const float len = glm::length(axis);
        if (len < 1e-6f) continue;
        axis /= len;
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (const glm::vec3& p : points) {
            lo = std::min(lo, glm::dot(axis, p));
            hi = std::max(hi, glm::dot(axis, p));
        }
        const float qa = glm::dot(axis, q.a), qb = glm::dot(axis, q.b);
        const float up = hi - std::min(qa, qb), down = std::max(qa, qb) - lo;
        const float depth = std::min(up, down) + q.radius;
        if (-depth <= best.distance) continue;
        const glm::vec3 n = up <= down ? axis : -axis;
        best = {-depth, n, (qa < qb) == (up <= down) ? q.a : q.b};
    }
    return best.distance == kNone ? Separation{-q.radius, kUp, q.a} : best;
}

// Once the query's core meets the box: pushed out along the box's axes and their crossings with the core.
Separation pushOutOfBox(const Capsule& q, const Box& box) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[static_cast<size_t>(i)] = box.center + box.axes * (sign * box.halfExtents);
    }
    const glm::vec3 along = q.b - q.a;
    const std::array<glm::vec3, 6> axes{box.axes[0],
                                        box.axes[1],
                                        box.axes[2],
                                        glm::cross(box.axes[0], along),
                                        glm::cross(box.axes[1], along),
                                        glm::cross(box.axes[2], along)};
    return pushOut(q, corners, axes);
}

} // namespace

Separation separation(const Capsule& q, const Sphere& s) {
    const glm::vec3 p = closestOnSegment(s.center, q.a, q.b);
    const glm::vec3 d = p - s.center;
    return fromPair({p, s.center, glm::dot(d, d)}, q.radius + s.radius, s.radius);
}

Separation separation(const Capsule& q, const Capsule& c) {
    ClosestPair pair = closestSegmentSegment(q.a, q.b, c.a, c.b);
    if (pair.distanceSquared < kTouching) {
        // Crossing cores: push across both axes.
        const glm::vec3 across = glm::cross(q.b - q.a, c.b - c.a);
        const glm::vec3 n = glm::length(across) > 1e-6f ? glm::normalize(across) : kUp;
        return {-(q.radius + c.radius), n, pair.onSecond + n * c.radius};
    }
    return fromPair(pair, q.radius + c.radius, c.radius);
}

Separation separation(const Capsule& q, const Box& box) {
    const ClosestPair pair = closestSegmentBox(q.a, q.b, box);
    return pair.distanceSquared > kTouching ? fromPair(pair, q.radius, 0.0f) : pushOutOfBox(q, box);
}

Separation separation(const Capsule& q, const AlignedBox& box) {
    // Only the nearest pair takes the shortcut: an overlap is rare, and pushed out as for any box.
    const ClosestPair pair = closestSegmentBox(q.a, q.b, box);
    return pair.distanceSquared > kTouching ? fromPair(pair, q.radius, 0.0f)
                                            : pushOutOfBox(q, Box{box.center, glm::mat3(1.0f), box.halfExtents});
}

Separation separation(const Capsule& q, const Triangle& t) {
    const ClosestPair pair = closestSegmentTriangle(q.a, q.b, t);
    if (pair.distanceSquared > kTouching) return fromPair(pair, q.radius, 0.0f);
    const glm::vec3 along = q.b - q.a;
    const std::array<glm::vec3, 3> corners{t.a, t.b, t.c};
    const std::array<glm::vec3, 4> axes{glm::cross(t.b - t.a, t.c - t.a), glm::cross(along, t.b - t.a),
                                        glm::cross(along, t.c - t.b), glm::cross(along, t.a - t.c)};
    return pushOut(q, corners, axes);
}

} // namespace mallard
