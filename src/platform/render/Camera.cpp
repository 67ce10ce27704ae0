/*
 * Derives view and projection matrices from the object's transform and the lens fields, and
 * decides which of two cameras wins. Enabling a camera stamps it with the current frame number,
 * which outranks uses when depths are equal.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(
    Camera, {.fields = {field<&Camera::fieldOfView>("fieldOfView"), field<&Camera::nearClipPlane>("nearClipPlane"),
                        field<&Camera::farClipPlane>("farClipPlane"),
                        field<&Camera::backgroundColor>("backgroundColor"), field<&Camera::depth>("depth")}});

void Camera::onEnabled() {
    enabledFrame_ = time().frameCount;
}

glm::mat4 Camera::viewMatrix() const {
    // Our world is x right, y up, z forward; GL's view space looks down -z, hence the mirrored z.
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The mirror applies after the inverse: a point 5 units ahead has z = 5 in the camera's own
    // space and ends at z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

bool Camera::outranks(const Camera& other) const {
    if (depth != other.depth) return depth > other.depth;
    // Cameras enabled in the same frame fall through to creation order.
    if (enabledFrame_ != other.enabledFrame_) return enabledFrame_ > other.enabledFrame_;
    return creationSeq() > other.creationSeq();
}

} // namespace mallard
