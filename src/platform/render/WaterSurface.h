#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace mallard {

// Makes the meshes of its object a water surface: two crossing trains of waves lift its vertices with the engine's
// (scaled) time, so a replay draws the same water and a paused game holds it still, and the colour turns from
// deepColor, looking down, to glancingColor at a low angle, with the sun glinting off the slopes of the waves.
// Use a finely cut mesh ("Grid"); its material's alpha makes it see-through.
class WaterSurface : public Component {
    MALLARD_COMPONENT(WaterSurface)

public:
    float waveHeight = 0.05f; // crest above the rest height, world units
    float waveLength = 2.5f;  // crest to crest, world units
    float waveSpeed = 0.6f;   // world units per second
    glm::vec3 deepColor{0.08f, 0.32f, 0.42f};
    glm::vec3 glancingColor{0.62f, 0.80f, 0.88f};

    // How far the surface stands above its rest height at a world point (x, z) at a time: the sum the shell's
    // water shader makes, so floating things can follow it.
    float heightAt(glm::vec2 point, double time) const;
    // The wave trains' constants in the shader's form: (height, 2 pi / length, phase speed in radians per second).
    glm::vec3 shaderWaves() const;
    // Time wrapped to a whole number of wave periods, so the shader's single-precision sines stay exact in long runs.
    float wrappedTime(double time) const;
};

} // namespace mallard
