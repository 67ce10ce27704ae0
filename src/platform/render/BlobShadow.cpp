#include "platform/render/BlobShadow.h"

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(BlobShadow,
                         {.fields = {field<&BlobShadow::radius>("radius"), field<&BlobShadow::opacity>("opacity"),
                                     field<&BlobShadow::maxHeight>("maxHeight"),
                                     field<&BlobShadow::shaped>("shaped")}});

namespace {

// The ray starts a little above the object's origin (often at its feet), inside its own collider, which a ray
// skips: it finds the ground under a thing, not the thing.
constexpr float kStartAbove = 0.1f;

} // namespace

std::optional<BlobShadow::Spot> BlobShadow::spotBelow(const PhysicsWorld& physics, const glm::mat4& world) const {
    if (!(maxHeight > 0.0f) || !(radius > 0.0f) || !(opacity > 0.0f)) return std::nullopt;
    const glm::vec3 origin = glm::vec3(world[3]) + glm::vec3(0.0f, kStartAbove, 0.0f);
    const auto hit = physics.raycast(origin, {0.0f, -1.0f, 0.0f}, maxHeight + kStartAbove);
    if (!hit) return std::nullopt;
    const float height = std::max(hit->distance - kStartAbove, 0.0f);
    const float fade = 1.0f - height / maxHeight;
    const float scale = std::max(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[2])));
    return Spot{.point = hit->point,
                .normal = hit->normal,
                .radius = radius * scale * (1.0f + 0.5f * height / maxHeight), // a little wider and fainter as it rises
                .opacity = std::min(opacity, 1.0f) * fade,
                .caster = glm::vec3(world[3])};
}

} // namespace mallard
