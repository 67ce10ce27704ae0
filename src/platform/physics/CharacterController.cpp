/*
 * Moves an upright capsule through the physics world by requested displacements. move() hands the
 * scaled dimensions, the current centre and the last grounded state to a CharacterMover, shifts
 * the transform by the result and then gives the world the new shape. The collision flags kept
 * from one call feed the next as its grounded state.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace mallard {

MALLARD_DEFINE_COMPONENT(CharacterController,
                         {.fields = {field<&CharacterController::radius>("radius").range(0, 1000),
                                     field<&CharacterController::height>("height").range(0, 1000),
                                     field<&CharacterController::center>("center"),
                                     field<&CharacterController::stepOffset>("stepOffset").range(0, 1000),
                                     field<&CharacterController::slopeLimit>("slopeLimit").range(0, 90),
                                     field<&CharacterController::skinWidth>("skinWidth").range(0, 100)}});

namespace {
bool finiteNonNegative(float v) {
    return std::isfinite(v) && v >= 0.0f;
}
} // namespace

bool CharacterController::prepare() {
    // Written as a negated comparison so that a NaN radius fails too.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !(height >= 0.0f) || !finiteNonNegative(stepOffset) ||
        !finiteNonNegative(skinWidth) || !std::isfinite(slopeLimit)) {
        Log::error(describe() + ": radius must be positive and height, stepOffset, skinWidth not negative; "
                                "it takes no part in collisions");
        return false;
    }
    return true;
}

// Only radius and height follow the object's scale; skinWidth and stepOffset are passed on as
// world distances.
CharacterMover::Settings CharacterController::settings() const {
    const glm::vec3 scale = glm::abs(worldScale(transform()));
    const float r = radius * std::max(scale.x, scale.z);
    const float h = height * scale.y;
    // halfHeight runs from the centre to a cap's centre: height 2 and radius 0.5 give 0.5, and a
    // height below the diameter gives 0, a sphere.
    return {.radius = r,
            .halfHeight = std::max(0.0f, h * 0.5f - r),
            .skinWidth = skinWidth,
            .stepOffset = stepOffset,
            .slopeLimitDegrees = slopeLimit};
}

glm::vec3 CharacterController::worldCenter() const {
    return transform().transformPoint(center);
}

BodyShape CharacterController::worldShape() const {
    const CharacterMover::Settings s = settings();
    const glm::vec3 c = worldCenter(), half(0.0f, s.halfHeight, 0.0f);
    return Capsule{c - half, c + half, s.radius};
}

CollisionFlags CharacterController::move(const glm::vec3& displacement) {
    if (!world()) {
        // Disabled, inactive or without a world: nothing to collide with, so it does not move.
        if (!reportedOutsideWorld_)
            Log::error(describe() + ": move was called while it is not in a physics world; it did not move");
        reportedOutsideWorld_ = true;
        // Clearing the flags makes isGrounded() false, rather than leaving the ground contact of
        // an earlier move.
        flags_ = CollisionFlags::None;
        return flags_;
    }
    if (!isFinite(displacement)) {
        if (!reportedBadDisplacement_)
            Log::error(describe() + ": move was given a displacement that is not a number; it did not move");
        reportedBadDisplacement_ = true;
        return flags_ = CollisionFlags::None;
    }
    const glm::vec3 before = worldCenter();
    CharacterMover mover(*world(), &gameObject(), settings(), world()->moveScratch());
    // isGrounded() still describes the previous move here, because flags_ is replaced only after
    // the mover has run.
    const CharacterMover::Result result = mover.move(before, displacement, isGrounded());
    // The mover works on the capsule's centre, so only its change is added; this keeps the offset
    // between position and centre.
    transform().setPosition(transform().position() + (result.center - before));
    // Must follow setPosition(), since worldShape() reads the transform.
    world()->move(bodyId(), worldShape());
    flags_ = result.flags;
    return flags_;
}

} // namespace mallard
