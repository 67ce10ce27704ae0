/*
 * Registers a box volume's fields, rejects sizes that are negative or not finite, and turns the
 * rest into an oriented box in world space.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Log.h"

#include <glm/gtc/quaternion.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(BoxCollider, {.fields = colliderFields<BoxCollider>({field<&BoxCollider::size>("size")})});

bool BoxCollider::prepare() {
    if (!glm::all(glm::greaterThanEqual(size, glm::vec3(0.0f))) || !isFinite(size)) {
        Log::error(describe() + ": size must not be negative; it takes no part in collisions");
        return false;
    }
    return true;
}

BodyShape BoxCollider::worldShape() const {
    // The box is stored by half extents, and abs keeps them positive under mirroring: size 2 with
    // scale -3 gives 3.
    return Box{transform().transformPoint(center), glm::mat3_cast(transform().rotation()),
               glm::abs(size * worldScale(transform())) * 0.5f};
}

} // namespace mallard
