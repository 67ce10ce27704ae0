#pragma once

#include "platform/core/TypeRegistry.h"

#include <glm/vec2.hpp>

namespace mallard {

// A 2D value of a UI field: pixels of the canvas, or fractions of a rectangle for anchors and pivots.
// In scene files: {"x": 0.5, "y": 1}.
struct UiVec2 {
    float x = 0.0f;
    float y = 0.0f;

    glm::vec2 vec() const { return {x, y}; }
    bool operator==(const UiVec2&) const = default;
    MALLARD_RECORD();
};

// A colour, each channel 0 to 1; alpha 1 is opaque. In scene files: {"r": 0, "g": 0, "b": 1, "a": 1}.
struct UiColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const UiColor&) const = default;
    MALLARD_RECORD();
};

// An axis-aligned rectangle on the canvas in canvas pixels: the origin is the bottom-left corner, y points up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    // Edges count as inside, so a click on a border between two buttons reaches the one on top.
    bool contains(glm::vec2 point) const;
    bool operator==(const UiRect&) const = default;
};

// The canvas that layouts are authored for; the shell scales it to the window.
inline constexpr glm::vec2 kReferenceCanvasSize{1280.0f, 720.0f};

} // namespace mallard
