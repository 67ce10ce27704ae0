#include "platform/physics/private/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace mallard {

namespace {
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr int kSlideIterations = 4;
constexpr int kPushIterations = 4;

// How high a solid's sides stand upright, or -infinity when they do not.
float uprightTo(const SolidShape& shape, const Aabb& bounds) {
    if (std::holds_alternative<AlignedBox>(shape)) return bounds.max.y;
    if (const auto* capsule = std::get_if<Capsule>(&shape);
        capsule && capsule->a.x == capsule->b.x && capsule->a.z == capsule->b.z)
        return std::max(capsule->a.y, capsule->b.y);
    return -std::numeric_limits<float>::infinity();
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
} // namespace

// The slope limit is kept as a cosine so a unit normal's y can be compared with it directly: at 45
// degrees, ground is walkable from y = 0.707 up.
CharacterMover::CharacterMover(const PhysicsWorld& world, const SceneObject* self, Settings settings,
                               std::vector<Solid>& solids)
    : world_(world), self_(self), settings_(settings), slopeCos_(std::cos(glm::radians(settings.slopeLimitDegrees))),
      solids_(solids) {}

CharacterMover::Result CharacterMover::move(const glm::vec3& start, const glm::vec3& displacement, bool wasGrounded) {
    const auto capsuleAt = [this](const glm::vec3& c) {
        return Capsule{c - kUp * settings_.halfHeight, c + kUp * settings_.halfHeight, settings_.radius};
    };
    const Aabb from = boundsOf(capsuleAt(start)), to = boundsOf(capsuleAt(start + displacement));
    // Everything the passes can reach: the step up and the snap down reach stepOffset above and below.
    const glm::vec3 reach(2.0f * settings_.skinWidth, settings_.stepOffset + 2.0f * settings_.skinWidth,
                          2.0f * settings_.skinWidth);
    const Aabb region{glm::min(from.min, to.min) - reach, glm::max(from.max, to.max) + reach};
    solids_.clear();
    world_.gatherSolids(region, self_, solids_);

    const glm::vec3 center = pushOut(start);
    const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const float rise = std::max(displacement.y, 0.0f), fall = std::max(-displacement.y, 0.0f);
    CollisionFlags flags = CollisionFlags::None;
    const glm::vec3 sideStart = up(center, rise, flags);
    const SideResult slid = side(sideStart, horizontal);
    flags |= slid.flags;
    const bool snap = rise == 0.0f && (wasGrounded || has(slid.flags, CollisionFlags::Below));
    Result result{down(slid.center, fall, snap ? settings_.stepOffset : 0.0f, flags), flags};
    // A step up is tried over a low wall. When the side pass met only walls standing upright well above the step,
    // the lifted capsule would meet them just where the capsule did: nothing to gain.
    const float lifted = foot(sideStart) + settings_.stepOffset + settings_.radius + 2.0f * settings_.skinWidth;
    if (slid.hitWall && slid.lowestWall <= lifted && wasGrounded && rise == 0.0f && settings_.stepOffset > 0.0f) {
        const float progress = horizontalDistance(result.center, sideStart);
        if (auto stepped = stepUp(sideStart, horizontal, fall, foot(center), progress)) result = *stepped;
    }
    return result;
}

std::optional<CharacterMover::Contact> CharacterMover::sweep(const glm::vec3& center, const glm::vec3& direction,
                                                             float distance) const {
    // Contacts within the skin beyond the move count too: that is where the capsule stops.
    SweepQuery q{center, settings_.halfHeight, settings_.radius, direction, distance + settings_.skinWidth};
    const Aabb reach = sweptBounds(q);
    std::optional<Contact> best;
    for (const Solid& solid : solids_) {
        if (!solid.bounds.overlaps(reach)) continue;
        const auto hit = mallard::sweep(q, solid.shape);
        if (hit && (!best || hit->distance < best->distance)) {
            best = Contact{hit->distance, hit->normal, hit->point, uprightTo(solid.shape, solid.bounds)};
            q.maxDistance = hit->distance; // a later solid is kept only nearer, so it need not look further
        }
    }
    return best;
}

glm::vec3 CharacterMover::pushOut(glm::vec3 center) const {
    // Deepest overlap first: game code may have put the character into something.
    for (int i = 0; i < kPushIterations; ++i) {
        const Capsule capsule{center - kUp * settings_.halfHeight, center + kUp * settings_.halfHeight,
                              settings_.radius};
        const Aabb bounds = boundsOf(capsule);
        // Starting at the tolerance means that touching or barely overlapping solids are left
        // alone.
        Separation deepest{-1e-4f};
        for (const Solid& solid : solids_) {
            if (!solid.bounds.overlaps(bounds)) continue;
            const Separation s = separation(capsule, solid.shape);
            if (s.distance < deepest.distance) deepest = s;
        }
        if (deepest.distance >= -1e-4f) break;
        // Moves out by the depth plus the skin: a distance of -0.1 with a skin of 0.02 gives 0.12.
        // This can press the capsule into a neighbour, hence the repeated search; after the last
        // round some overlap may remain.
        center += deepest.normal * (settings_.skinWidth - deepest.distance);
    }
    return center;
}

glm::vec3 CharacterMover::up(const glm::vec3& center, float distance, CollisionFlags& flags) const {
    if (distance <= 0.0f) return center;
    const auto hit = sweep(center, kUp, distance);
    if (!hit) return center + kUp * distance;
    flags |= CollisionFlags::Above;
    // With a skin of 0.02, a ceiling hit at 0.51 allows a rise of 0.49; one closer than the skin
    // allows none, rather than a move down.
    return center + kUp * std::clamp(hit->distance - settings_.skinWidth, 0.0f, distance);
}

// With a skin of 0.02, a head-on hit backs off 0.02 and one at 60 degrees to the normal 0.04. The
// floor of 0.1 limits this to ten skins when the motion is almost parallel to the surface.
float CharacterMover::backOff(const glm::vec3& direction, const glm::vec3& normal) const {
    // Keeps the skin measured along the normal, also when the contact is glancing.
    return settings_.skinWidth / std::max(-glm::dot(direction, normal), 0.1f);
}

CharacterMover::SideResult CharacterMover::side(glm::vec3 center, glm::vec3 remaining) const {
    SideResult result{center};
    std::optional<glm::vec3> lastWall;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const glm::vec3 direction = remaining / length;
        const auto hit = sweep(result.center, direction, length);
        if (!hit) {
            result.center += remaining;
            break;
        }
        const float travel = std::clamp(hit->distance - backOff(direction, hit->normal), 0.0f, length);
        result.center += direction * travel;
        const glm::vec3 left = direction * (length - travel), n = hit->normal;
        if (walkable(n) && hit->point.y <= foot(result.center) + settings_.stepOffset) {
            // Ground: climb it, keeping the horizontal part of the motion. Lifted, the capsule might pass over it.
            result.lowestWall = -std::numeric_limits<float>::infinity();
            result.flags |= CollisionFlags::Below;
            remaining = {left.x, -(n.x * left.x + n.z * left.z) / n.y, left.z};
            continue;
        }
        const bool ceiling = n.y < -1e-3f;
        result.flags |= ceiling ? CollisionFlags::Above : CollisionFlags::Sides;
        result.hitWall |= !ceiling;
        // Overhead, the lifted capsule would meet it sooner: only walls may spare the step up.
        result.lowestWall =
            std::min(result.lowestWall, ceiling ? -std::numeric_limits<float>::infinity() : hit->uprightTo);
        // Too steep, too high or overhead: a wall, slid along as if upright.
        glm::vec3 wall(n.x, 0.0f, n.z);
        const float wallLength = glm::length(wall);
        if (wallLength < 1e-4f) break;
        wall /= wallLength;
        remaining = left - wall * glm::dot(left, wall);
        if (lastWall && glm::dot(remaining, *lastWall) < 0.0f) {
            // Into the previous wall again: follow the crease between the two.
            const glm::vec3 crease = glm::cross(*lastWall, wall);
            const float creaseLength = glm::length(crease);
            remaining = creaseLength < 1e-4f ? glm::vec3(0.0f)
                                             : crease * (glm::dot(left, crease) / (creaseLength * creaseLength));
        }
        lastWall = wall;
    }
    return result;
}

glm::vec3 CharacterMover::down(const glm::vec3& center, float distance, float snap, CollisionFlags& flags,
                               std::optional<Contact>* landing) const {
    // Fall and snap are swept together, but the snap is used only if something is hit. With a fall
    // of 0.05, a snap of 0.3 and a skin of 0.02, ground at 0.22 lowers the capsule by 0.2; with no
    // hit it drops just 0.05.
    const float total = distance + snap;
    if (total <= 0.0f) return center;
    const auto hit = sweep(center, -kUp, total);
    if (!hit) return center - kUp * distance; // nothing within the snap: walked off a ledge
    // Steep ground also counts as below; the slope limit plays no part here.
    if (hit->normal.y > 1e-3f)
        flags |= CollisionFlags::Below;
    else
        flags |= CollisionFlags::Sides;
    if (landing) *landing = hit;
    return center - kUp * std::clamp(hit->distance - settings_.skinWidth, 0.0f, total);
}

std::optional<CharacterMover::Result> CharacterMover::stepUp(const glm::vec3& from, const glm::vec3& horizontal,
                                                             float fall, float footBefore, float progress) const {
    CollisionFlags ignored = CollisionFlags::None;
    const glm::vec3 lifted = up(from, settings_.stepOffset, ignored);
    // A low ceiling can make the lift smaller than the step offset, so the measured value is what
    // has to be taken back later.
    const float lift = lifted.y - from.y;
    if (lift < 1e-4f) return std::nullopt;
    const SideResult slid = side(lifted, horizontal);
    // Getting no further than the plain slide means the obstacle is too high to step over, and the
    // slide's result stands.
    if (horizontalDistance(slid.center, from) <= progress + 1e-4f) return std::nullopt;
    CollisionFlags flags = slid.flags;
    std::optional<Contact> landing;
    // Takes back the lift, adds the fall, and searches one more step offset below for ground.
    const glm::vec3 end = down(slid.center, fall + lift, settings_.stepOffset, flags, &landing);
    if (!landing || landing->normal.y <= 1e-3f) return std::nullopt;
    // Nothing it stands on may be higher than the step offset above where it started.
    const float highest = footBefore + settings_.stepOffset + 1e-4f;
    // Both tests are needed: a rounded bottom can touch an edge above its lowest point, so the
    // foot may be within the limit while the contact is not.
    if (foot(end) > highest || landing->point.y > highest) return std::nullopt;
    // A rounded bottom resting on a step's edge has a steep normal even when the step is low: then there must
    // be walkable ground under the capsule's axis.
    if (!walkable(landing->normal) && !groundUnderAxis(end)) return std::nullopt;
    return Result{end, flags};
}

bool CharacterMover::groundUnderAxis(const glm::vec3& center) const {
    SweepQuery ray{center - kUp * settings_.halfHeight, 0.0f, 0.0f, -kUp,
                   settings_.radius + settings_.stepOffset + settings_.skinWidth};
    const Aabb reach = sweptBounds(ray);
    std::optional<SweepHit> nearest;
    for (const Solid& solid : solids_) {
        if (!solid.bounds.overlaps(reach)) continue;
        const auto hit = mallard::sweep(ray, solid.shape);
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = hit;
            ray.maxDistance = hit->distance;
        }
    }
    return nearest && walkable(nearest->normal);
}

} // namespace mallard
