/*
 * Checks a capsule's fields and turns them into a world-space segment with a radius. worldShape()
 * indexes vectors with direction, so it relies on the 0 to 2 range that prepare() checks.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace mallard {

MALLARD_DEFINE_COMPONENT(CapsuleCollider, {.fields = colliderFields<CapsuleCollider>(
                                               {field<&CapsuleCollider::radius>("radius").range(0, 10000),
                                                field<&CapsuleCollider::height>("height").range(0, 10000),
                                                field<&CapsuleCollider::direction>("direction")})});

bool CapsuleCollider::prepare() {
    // The negated comparisons also catch NaN, and testing the sum rejects infinity in either
    // value.
    if (!(radius >= 0.0f) || !(height >= 0.0f) || !std::isfinite(radius + height) || direction < 0 || direction > 2) {
        Log::error(describe() + ": radius and height must not be negative and direction must be 0, 1 or 2; "
                                "it takes no part in collisions");
        return false;
    }
    return true;
}

BodyShape CapsuleCollider::worldShape() const {
    const glm::vec3 scale = glm::abs(worldScale(transform()));
    const int axis = direction, other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
    const float r = radius * std::max(scale[other1], scale[other2]);
    // Height counts the caps: height 2 and radius 0.5 at scale 1 leave half = 0.5. A height below
    // the diameter gives 0, which makes a sphere.
    const float half = std::max(0.0f, height * scale[axis] * 0.5f - r);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 c = transform().transformPoint(center), along = transform().transformDirection(localAxis) * half;
    return Capsule{c - along, c + along, r};
}

} // namespace mallard
