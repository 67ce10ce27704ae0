#pragma once

#include "platform/core/Component.h"

namespace mallard {

// Makes the meshes of its object foliage (leaves, reeds, grass tufts): texels whose alpha is below alphaCutoff are
// cut out with a hard edge rather than blended, so foliage needs no sorting; both sides of each face are drawn;
// and the mesh sways in the wind with the engine's time, more the higher a vertex stands above the object's origin.
class Foliage : public Component {
    MALLARD_COMPONENT(Foliage)

public:
    float alphaCutoff = 0.5f;
    float swayAmount = 0.04f; // sideways world units per unit of height, at the peak of a sway
    float swaySpeed = 1.5f;   // radians per second
};

} // namespace mallard
