#include "platform/creature/OrbitCamera.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mallard {

// The high execution order lets components of lower order move the target first, so the camera
// follows this frame's position.
MALLARD_DEFINE_COMPONENT(
    OrbitCamera,
    {.executionOrder = 1000,
     .fields = {field<&OrbitCamera::target>("target"), field<&OrbitCamera::distance>("distance"),
                field<&OrbitCamera::targetHeight>("targetHeight"), field<&OrbitCamera::pitch>("pitch"),
                field<&OrbitCamera::yaw>("yaw"), field<&OrbitCamera::minPitch>("minPitch"),
                field<&OrbitCamera::maxPitch>("maxPitch"), field<&OrbitCamera::dragDegrees>("dragDegrees"),
                field<&OrbitCamera::followSharpness>("followSharpness"), field<&OrbitCamera::wallMargin>("wallMargin"),
                field<&OrbitCamera::dragAxisX>("dragAxisX"), field<&OrbitCamera::dragAxisY>("dragAxisY")}});

void OrbitCamera::update() {
    if (!target) return;
    orbitByDrag();
    const glm::vec3 pivot = target->transform().position() + glm::vec3(0.0f, targetHeight, 0.0f);
    const glm::vec3 wanted = desiredPosition(pivot);
    if (!placed_) {
        transform().setPosition(wanted); // the first frame starts in place rather than gliding in
        placed_ = true;
    } else {
        // Easing may swing it behind something the wanted place is clear of: it never stays behind it.
        const float follow = 1.0f - std::exp(-followSharpness * time().deltaTime);
        const glm::vec3 eased = glm::mix(transform().position(), wanted, follow);
        const float away = glm::distance(eased, pivot);
        transform().setPosition(away > 1e-4f ? pivot + (eased - pivot) * (clearReach(pivot, eased - pivot, away) / away)
                                             : eased);
    }
    if (glm::distance(transform().position(), pivot) > 1e-4f) transform().lookAt(pivot);
}

void OrbitCamera::orbitByDrag() {
    const TouchInput* input = engine().findService<TouchInput>();
    if (!input) return;
    yaw += input->axis(dragAxisX) * dragDegrees;
    // Only pitch is limited, which needs minPitch to be no greater than maxPitch; yaw may grow
    // past a full turn.
    pitch = std::clamp(pitch - input->axis(dragAxisY) * dragDegrees, minPitch, maxPitch);
}

glm::vec3 OrbitCamera::desiredPosition(const glm::vec3& pivot) const {
    const glm::vec3 facing = target->transform().forward();
    const float targetYaw = std::atan2(facing.x, facing.z);
    const glm::quat around = glm::angleAxis(targetYaw + glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) *
                             glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 back = -(around * glm::vec3(0.0f, 0.0f, 1.0f));
    return pivot + back * clearReach(pivot, back, std::max(distance, 0.0f));
}

float OrbitCamera::clearReach(const glm::vec3& pivot, const glm::vec3& direction, float reach) const {
    if (const PhysicsWorld* physics = engine().findService<PhysicsWorld>())
        if (const auto wall = physics->sphereCast(pivot, glm::normalize(direction), wallMargin, reach))
            return wall->distance;
    return reach;
}

} // namespace mallard
