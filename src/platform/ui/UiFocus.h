#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UiLayout.h"

#include <vector>

namespace mallard {

class Button;
class Engine;

// A step of keyboard or game-pad navigation: Tab order (Next, Previous) or a direction on the canvas.
enum class UiMove { Next, Previous, Left, Right, Up, Down };

// The button that the keyboard or a game pad points at. Focus lands only on buttons a click could reach: clickable,
// and the topmost thing at their own centre, so a panel over the menu keeps the focus inside the panel.
class UiFocus {
public:
    // The buttons focus can land on, in draw order.
    static std::vector<UiElement> reachable(const Engine& engine, glm::vec2 canvasSize);

    // Tab order follows draw order and wraps; a direction picks the nearest reachable button that way (none: the
    // focus stays). With no focused button, any move focuses the first reachable one.
    void move(const Engine& engine, glm::vec2 canvasSize, UiMove step);
    // Puts the focus on this button (where focus can reach it, focused() then returns it).
    void focus(Button& button);
    // The focused button while it can still be reached; null otherwise.
    Button* focused(const Engine& engine, glm::vec2 canvasSize) const;

private:
    Ref<Button> focused_;
};

} // namespace mallard
