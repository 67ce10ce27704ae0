#include "app/shell/HelpOverlay.h"

#include "app/shell/DeviceMapping.h"
#include "app/shell/UiPainter.h"

#include <map>
#include <vector>

namespace mallard {

std::string HelpOverlay::text() {
    // Keys that give the same button share a line: "Left Shift, Right Shift: Sprint".
    std::vector<std::string_view> order;
    std::map<std::string_view, std::string> keysOf;
    for (const KeyBinding& b : keyBindings()) {
        std::string& keys = keysOf[b.button];
        if (keys.empty()) order.push_back(b.button);
        keys += (keys.empty() ? "" : ", ") + std::string(SDL_GetKeyName(b.key));
    }
    std::string out = "Keys\nW A S D or arrows: move\n";
    for (std::string_view button : order)
        out += keysOf[button] + ": " + std::string(actionName(button)) + "\n";
    out += "Escape: back    N: next level\nF11: fullscreen    H or F1: this help\n";
    out += "In menus and panels: arrows or Tab (Shift+Tab: back) move the focus, Enter presses\n";
    out += "Game pad: left stick or d-pad: move";
    for (const PadBinding& b : padBindings())
        out +=
            ", " + std::string(SDL_GameControllerGetStringForButton(b.pad)) + ": " + std::string(actionName(b.button));
    out += ", back: back\n";
    // The pad's own names, as above: "dpup", "a", "b".
    return out + "In menus and panels: d-pad moves the focus, a presses, b: back";
}

void HelpOverlay::draw(UiPainter& painter, glm::vec2 canvas) {
    const glm::vec2 size(820.0f, 500.0f);
    // Centres the panel: a 1280 by 720 canvas puts its corner at (230, 110). A canvas smaller than
    // the panel gives a negative corner, and the edges fall outside.
    const glm::vec2 min = (canvas - size) * 0.5f;
    painter.fill({min, min + size}, {0.05f, 0.06f, 0.08f, 0.85f});
    const glm::vec2 pad(24.0f);
    // The padding on both sides leaves 772 by 452 for the text.
    painter.text(text(), {min + pad, min + size - pad}, 22, {TextHorizontal::Left, TextVertical::Upper},
                 {1.0f, 1.0f, 1.0f, 1.0f});
}

} // namespace mallard
