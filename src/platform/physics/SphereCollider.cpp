/*
 * Checks the radius and builds the world sphere from the object's transform.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace mallard {

MALLARD_DEFINE_COMPONENT(SphereCollider, {.fields = colliderFields<SphereCollider>(
                                              {field<&SphereCollider::radius>("radius").range(0, 10000)})});

bool SphereCollider::prepare() {
    // The negated test also catches NaN; a radius of 0 passes.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::error(describe() + ": radius must not be negative; it takes no part in collisions");
        return false;
    }
    return true;
}

BodyShape SphereCollider::worldShape() const {
    // abs lets mirrored scales work: scale (1, -3, 2) turns radius 0.5 into 1.5.
    const glm::vec3 scale = glm::abs(worldScale(transform()));
    return Sphere{transform().transformPoint(center), radius * std::max({scale.x, scale.y, scale.z})};
}

} // namespace mallard
