#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>
#include <string>

namespace mallard {

// A sky behind the world in place of the camera's flat background colour: horizonColor at the horizon and below
// it, turning into zenithColor straight up, with the sun (the scene's light) and, given a cloud texture, clouds
// drifting with the scene's time. The first enabled one applies to the whole scene.
class Sky : public Component {
    MALLARD_COMPONENT(Sky)

public:
    glm::vec3 zenithColor{0.22f, 0.48f, 0.86f};
    glm::vec3 horizonColor{0.78f, 0.88f, 0.96f};
    float exponent = 0.5f;    // below 1 the zenith colour reaches further down; above 1 it keeps to the top
    std::string cloudTexture; // tiling, its red channel the clouds' density; none: a clear sky
    float cloudCover = 0.5f;  // 0 clear to 1 overcast
    glm::vec3 cloudColor{1.0f, 1.0f, 1.0f};

    // The sky's colour looking along a world direction: the same blend the shell's sky shader makes.
    glm::vec3 colorToward(glm::vec3 direction) const;
    // The exponent the shader may use: kept above zero, where pow() is defined.
    float safeExponent() const;
};

} // namespace mallard
