#pragma once

#include <glm/vec2.hpp>
#include <string_view>

namespace mallard {

class UiPainter;

// One line across the top of the screen for something the player must know that the game itself does not show
// (progress that cannot be saved). Nothing is drawn for an empty line.
class NoticeLine {
public:
    static constexpr float kHeight = 44.0f; // canvas units
    static void draw(UiPainter& painter, glm::vec2 canvasSize, std::string_view line);
};

} // namespace mallard
