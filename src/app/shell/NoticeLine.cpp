/*
 * Fills a red bar along the canvas's top edge and draws the line over it, left-aligned and
 * vertically centred.
 */
#include "app/shell/NoticeLine.h"

#include "app/shell/UiPainter.h"

namespace mallard {

void NoticeLine::draw(UiPainter& painter, glm::vec2 canvas, std::string_view line) {
    if (line.empty()) return;
    // Canvas y runs upwards: on a canvas 720 high the bar spans y 676 to 720.
    const glm::vec2 min(0.0f, canvas.y - kHeight);
    painter.fill({min, canvas}, {0.45f, 0.08f, 0.08f, 1.0f});
    const glm::vec2 pad(16.0f, 8.0f);
    painter.text(line, {min + pad, canvas - pad}, 22, {TextHorizontal::Left, TextVertical::Middle},
                 {1.0f, 1.0f, 1.0f, 1.0f});
}

} // namespace mallard
