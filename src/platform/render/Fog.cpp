#include "platform/render/Fog.h"

#include <glm/common.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(Fog, {.fields = {field<&Fog::color>("color"), field<&Fog::startDistance>("startDistance"),
                                          field<&Fog::endDistance>("endDistance")}});

float Fog::amountAt(float distance) const {
    // A range of zero or less is a wall of fog at startDistance rather than a division by zero.
    if (endDistance <= startDistance) return distance >= startDistance ? 1.0f : 0.0f;
    return glm::clamp((distance - startDistance) / (endDistance - startDistance), 0.0f, 1.0f);
}

} // namespace mallard
