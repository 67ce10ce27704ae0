#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

// Ray and sphere casts of the physics world.

namespace mallard {

namespace {

constexpr float kStartClearance = 0.01f; // metres

// The stretch [tMin, tMax] of the query's path within the bounds grown by its reach; false when it misses.
bool pathThrough(const SweepQuery& q, const Aabb& bounds, float& tMin, float& tMax) {
    const Aabb grown = bounds.expanded(q.radius + q.halfHeight);
    tMin = 0.0f;
    tMax = q.maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(q.direction[i]) < 1e-12f) {
            if (q.origin[i] < grown.min[i] || q.origin[i] > grown.max[i]) return false;
            continue;
        }
        float t1 = (grown.min[i] - q.origin[i]) / q.direction[i], t2 = (grown.max[i] - q.origin[i]) / q.direction[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    return true;
}

// How far along the path it stays inside the bounds (0 when it never enters them).
float reachInside(const SweepQuery& q, const Aabb& bounds) {
    float tMin, tMax;
    return pathThrough(q, bounds, tMin, tMax) ? tMax : 0.0f;
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance) const {
    return sphereCast(origin, direction, 0.0f, maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, const glm::vec3& direction, float radius,
                                                   float maxDistance) const {
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance >= 0.0f) || !(radius >= 0.0f) || !std::isfinite(length) || !isFinite(origin))
        return std::nullopt;
    return cast({.origin = origin,
                 .halfHeight = 0.0f,
                 .radius = radius,
                 .direction = direction / length,
                 .maxDistance = maxDistance});
}

std::optional<RaycastHit> PhysicsWorld::cast(SweepQuery q) const {
    if (bodyCount_ == 0) return std::nullopt;
    // Nothing lies beyond the bounds of the world, so an endless ray ends there.
    q.maxDistance = reachInside(q, worldBounds_);
    ++castCount_;
    groundsOverlappingStart_.clear();
    std::optional<RaycastHit> best;
    if (q.radius == 0.0f && q.halfHeight == 0.0f)
        walkCells(q, best);
    else
        marchPieces(q, best);
    return best;
}

// A ray visits the grid cells it crosses in order, and stops once the nearest hit so far lies within the
// cells already visited: nothing further on can be nearer.
void PhysicsWorld::walkCells(const SweepQuery& q, std::optional<RaycastHit>& best) const {
    const float size = settings_.cellSize;
    const Aabb whole = sweptBounds(q);
    Aabb region = whole;
    const auto test = [&](const Aabb* within) {
        return [&, within](uint32_t index) {
            if (bounds_[index].overlaps(*within)) castBody(index, q, *within, best);
        };
    };
    staticGrid_.beginQuery();
    movingGrid_.beginQuery();
    int32_t x = staticGrid_.cellOf(q.origin.x), z = staticGrid_.cellOf(q.origin.z);
    const int32_t stepX = q.direction.x > 0 ? 1 : -1, stepZ = q.direction.z > 0 ? 1 : -1;
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const auto crossing = [size](float origin, float direction, int32_t cell, int32_t step) {
        if (std::abs(direction) < 1e-9f) return kNever;
        return (static_cast<float>(cell + (step > 0 ? 1 : 0)) * size - origin) / direction;
    };
    float nextX = crossing(q.origin.x, q.direction.x, x, stepX), nextZ = crossing(q.origin.z, q.direction.z, z, stepZ);
    const float deltaX = std::abs(q.direction.x) < 1e-9f ? kNever : size / std::abs(q.direction.x);
    const float deltaZ = std::abs(q.direction.z) < 1e-9f ? kNever : size / std::abs(q.direction.z);
    // Large bodies are tested along the whole ray at once, except ground, which is tested cell by cell so that
    // only the triangles near the ray are looked at.
    grounds_.clear();
    const auto large = [&](uint32_t index) {
        if (std::holds_alternative<const GroundShape*>(bodies_[index].shape))
            grounds_.push_back(index);
        else if (bounds_[index].overlaps(whole))
            castBody(index, q, whole, best);
    };
    staticGrid_.visitLarge(large);
    movingGrid_.visitLarge(large);
    const bool anyMoving = !movingGrid_.empty();
    for (float enter = 0.0f;;) {
        const float leave = std::min({nextX, nextZ, q.maxDistance});
        if (!grounds_.empty()) {
            const glm::vec3 from = q.origin + q.direction * enter, to = q.origin + q.direction * leave;
            region = Aabb{glm::min(from, to), glm::max(from, to)}.expanded(1e-4f);
            for (uint32_t index : grounds_)
                test (&region)(index);
        }
        staticGrid_.visitCell(x, z, test(&whole));
        if (anyMoving) movingGrid_.visitCell(x, z, test(&whole));
        if ((best && best->distance <= leave) || leave >= q.maxDistance) return;
        enter = leave;
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
    }
}

// A sphere reaches into the cells beside its path, so it walks the path a cell's length at a time, testing
// everything near each part.
void PhysicsWorld::marchPieces(const SweepQuery& q, std::optional<RaycastHit>& best) const {
    const float piece = settings_.cellSize;
    for (float start = 0.0f;; start += piece) {
        const float end = std::min(start + piece, q.maxDistance);
        SweepQuery part = q;
        part.origin = q.origin + q.direction * start;
        part.maxDistance = end - start;
        const Aabb region = sweptBounds(part);
        querySolids(region, [&](uint32_t index) {
            if (bounds_[index].overlaps(region)) castBody(index, q, region, best);
        });
        if ((best && best->distance <= end) || end >= q.maxDistance) return;
    }
}

void PhysicsWorld::castBody(uint32_t index, const SweepQuery& q, const Aabb& region,
                            std::optional<RaycastHit>& best) const {
    if (std::holds_alternative<const GroundShape*>(bodies_[index].shape)) return castGround(index, q, region, best);
    if (castStamps_[index] == castCount_) return; // already tested along the whole ray
    castStamps_[index] = castCount_;
    float tMin, tMax;
    if (!pathThrough(q, bounds_[index], tMin, tMax)) return;
    const Body& body = bodies_[index];
    const SolidShape& solid = body.solid;
    // Contains or overlaps the start. A start whose bounds keep clear of the body's cannot: the exact test is
    // left out (the margin is far above any rounding of it).
    const Capsule start = q.capsuleAt(0.0f);
    if (boundsOf(start).expanded(kStartClearance).overlaps(bounds_[index]) && separation(start, solid).distance < 0.0f)
        return;
    const auto hit = sweep(q, solid);
    if (hit && (!best || hit->distance < best->distance))
        best = RaycastHit{Ref<SceneObject>(body.object), Ref<PhysicsBody>(body.owner), hit->point, hit->normal,
                          hit->distance};
}

void PhysicsWorld::castGround(uint32_t index, const SweepQuery& q, const Aabb& region,
                              std::optional<RaycastHit>& best) const {
    const Body& body = bodies_[index];
    const GroundShape& ground = *std::get<const GroundShape*>(body.shape);
    if (castStamps_[index] != castCount_) { // first part of the ray: is the start inside the ground?
        castStamps_[index] = castCount_;
        const Capsule start = q.capsuleAt(0.0f);
        triangles_.clear();
        ground.collect(boundsOf(start), triangles_);
        for (const Triangle& t : triangles_)
            if (separation(start, t).distance < 0.0f) {
                groundsOverlappingStart_.push_back(index);
                break;
            }
    }
    if (std::find(groundsOverlappingStart_.begin(), groundsOverlappingStart_.end(), index) !=
        groundsOverlappingStart_.end())
        return;
    triangles_.clear();
    ground.collect(region, triangles_);
    for (const Triangle& t : triangles_) {
        const auto hit = sweep(q, t);
        if (hit && (!best || hit->distance < best->distance))
            best = RaycastHit{Ref<SceneObject>(body.object), Ref<PhysicsBody>(body.owner), hit->point, hit->normal,
                              hit->distance};
    }
}

} // namespace mallard
