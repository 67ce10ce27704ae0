#include "platform/render/Sky.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(Sky,
                         {.fields = {field<&Sky::zenithColor>("zenithColor"), field<&Sky::horizonColor>("horizonColor"),
                                     field<&Sky::exponent>("exponent"), field<&Sky::cloudTexture>("cloudTexture"),
                                     field<&Sky::cloudCover>("cloudCover"), field<&Sky::cloudColor>("cloudColor")}});

glm::vec3 Sky::colorToward(glm::vec3 direction) const {
    const float up = std::max(glm::normalize(direction).y, 0.0f);
    return glm::mix(horizonColor, zenithColor, std::pow(up, safeExponent()));
}

float Sky::safeExponent() const {
    // NaN or infinity falls back to 1, an even blend; zero and negatives become 0.01.
    return std::isfinite(exponent) ? std::max(exponent, 0.01f) : 1.0f;
}

} // namespace mallard
