#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace mallard {

// The sun: a directional light shining along its object's forward (+z), plus the ambient light of the scene.
// The shell lights the world with the first enabled one; with none, only a dim ambient remains.
class Light : public Component {
    MALLARD_COMPONENT(Light)

public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    glm::vec3 ambientColor{0.38f, 0.40f, 0.46f};

    // Unit vector from the light toward the scene, in world space.
    glm::vec3 direction() const;
};

} // namespace mallard
