#pragma once

#include <glm/vec4.hpp>
#include <string>

namespace mallard {

// A surface shared by every renderer that names it: changing it (its main texture, say) shows on all of them.
struct Material {
    std::string name{};
    glm::vec4 color{1.0f}; // alpha below 1 draws the surface translucent (water), after the opaque world
    // A texture name (assets/textures/NAME.png), multiplied with the colour; empty for colour only.
    std::string mainTexture{};

    bool translucent() const { return color.a < 1.0f; }
};

} // namespace mallard
