#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

// Ray and sphere casts of the physics world.

namespace mallard {

namespace {

SolidShape solidOf(const BodyShape& shape) {
    if (const auto* box = std::get_if<Box>(&shape)) return *box;
    if (const auto* sphere = std::get_if<Sphere>(&shape)) return *sphere;
    return std::get<Capsule>(shape);
}

// How far along the ray it stays inside the bounds (or 0 when it never enters them).
float reachInside(const SweepQuery& q, const Aabb& bounds) {
    const Aabb grown = bounds.expanded(q.radius + q.halfHeight);
    float tMin = 0.0f, tMax = q.maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(q.direction[i]) < 1e-12f) {
            if (q.origin[i] < grown.min[i] || q.origin[i] > grown.max[i]) return 0.0f;
            continue;
        }
        float t1 = (grown.min[i] - q.origin[i]) / q.direction[i], t2 = (grown.max[i] - q.origin[i]) / q.direction[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return 0.0f;
    }
    return tMax;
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
    // March along the ray a cell at a time: once the nearest hit so far lies within the part walked, nothing
    // further on can be nearer.
    const float piece = grid_.cellSize();
    for (float start = 0.0f;; start += piece) {
        const float end = std::min(start + piece, q.maxDistance);
        SweepQuery part = q;
        part.origin = q.origin + q.direction * start;
        part.maxDistance = end - start;
        const Aabb region = sweptBounds(part);
        grid_.query(region, [&](uint32_t index) {
            const Body& body = bodies_[index];
            if (!body.flags.isTrigger && body.bounds.overlaps(region)) castBody(body, q, region, best);
        });
        if ((best && best->distance <= end) || end >= q.maxDistance) break;
    }
    return best;
}

void PhysicsWorld::castBody(const Body& body, const SweepQuery& q, const Aabb& region,
                            std::optional<RaycastHit>& best) const {
    if (std::holds_alternative<const GroundShape*>(body.shape)) return castGround(body, q, region, best);
    if (body.castStamp == castCount_) return; // already tested along the whole ray
    body.castStamp = castCount_;
    const SolidShape solid = solidOf(body.shape);
    if (separation(q.capsuleAt(0.0f), solid).distance < 0.0f) return; // contains or overlaps the start
    const auto hit = sweep(q, solid);
    if (hit && (!best || hit->distance < best->distance))
        best = RaycastHit{Ref<SceneObject>(body.owner->gameObject()), Ref<PhysicsBody>(body.owner), hit->point,
                          hit->normal, hit->distance};
}

void PhysicsWorld::castGround(const Body& body, const SweepQuery& q, const Aabb& region,
                              std::optional<RaycastHit>& best) const {
    const GroundShape& ground = *std::get<const GroundShape*>(body.shape);
    const uint32_t index = static_cast<uint32_t>(&body - bodies_.data());
    if (body.castStamp != castCount_) { // first piece: is the start inside the ground?
        body.castStamp = castCount_;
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
            best = RaycastHit{Ref<SceneObject>(body.owner->gameObject()), Ref<PhysicsBody>(body.owner), hit->point,
                              hit->normal, hit->distance};
    }
}

} // namespace mallard
