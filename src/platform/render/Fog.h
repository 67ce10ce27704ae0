#pragma once

#include "platform/core/Component.h"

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

    // 0 (clear) to 1 (fog only) at this distance from the camera.
    float amountAt(float distance) const;
};

} // namespace mallard
