#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace mallard {

class UiPainter;

// The key list shown over the game with H or F1, from the same tables the devices are mapped with.
class HelpOverlay {
public:
    static std::string text();
    static void draw(UiPainter& painter, glm::vec2 canvasSize);
};

} // namespace mallard
