/*
 * Computes linear fog from a start distance and a precomputed inverse range.
 */
#include "platform/render/Fog.h"

#include <glm/common.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(Fog, {.fields = {field<&Fog::color>("color"), field<&Fog::startDistance>("startDistance"),
                                          field<&Fog::endDistance>("endDistance")}});

float Fog::amountAt(float distance) const {
    const glm::vec2 f = startAndInverseRange();
    // With the defaults 40 and 220, distance 130 gives (130 - 40) / 180 = 0.5; the clamp handles
    // distances outside the range.
    return glm::clamp((distance - f.x) * f.y, 0.0f, 1.0f);
}

glm::vec2 Fog::startAndInverseRange() const {
    constexpr float kWall = 1e4f; // fog only a ten-thousandth of a unit past the start
    const float range = endDistance - startDistance;
    return {startDistance, range > 0.0f ? 1.0f / range : kWall};
}

} // namespace mallard
