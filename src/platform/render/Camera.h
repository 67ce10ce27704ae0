#pragma once

#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace mallard {

// A view into the world. A camera is switched on and off through its object (gameplay, cut-scene and success
// views take turns); the shell draws with the enabled one of highest depth, the most recently enabled on a tie.
class Camera : public Component {
    MALLARD_COMPONENT(Camera)

public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec3 backgroundColor{0.53f, 0.74f, 0.92f};
    float depth = 0.0f;

    void onEnabled() override;

    // Looks along the object's forward (+z) with its up; right-handed view space for the shell.
    glm::mat4 viewMatrix() const;
    // Perspective projection for a viewport of this width / height.
    glm::mat4 projectionMatrix(float aspect) const;
    // True when this camera should be drawn in place of other (higher depth, then later enabled, then created).
    bool outranks(const Camera& other) const;

private:
    int64_t enabledFrame_ = 0; // orders cameras of equal depth
};

} // namespace mallard
