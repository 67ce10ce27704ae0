#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace mallard {

// Linear distance fog: nothing before startDistance, only fog colour from endDistance (camera distance, units).
// The first enabled one applies to the whole scene.
class Fog : public Component {
    MALLARD_COMPONENT(Fog)

public:
    glm::vec3 color{0.70f, 0.80f, 0.88f};
    float startDistance = 40.0f;
    float endDistance = 220.0f;

    // 0 (clear) to 1 (fog only) at this distance from the camera: clamp((distance - x) * y, 0, 1) with x, y below.
    float amountAt(float distance) const;
    // (start distance, 1 / (end - start)), the form the shell's shader takes. A range of zero or less is a wall of
    // fog just past startDistance rather than a division by zero.
    glm::vec2 startAndInverseRange() const;
};

} // namespace mallard
