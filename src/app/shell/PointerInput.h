#pragma once

#include "platform/core/Ref.h"
#include "platform/render/OnScreenControls.h"

#include <SDL.h>
#include <functional>
#include <glm/vec2.hpp>
#include <map>

namespace mallard {

class Button;
class Engine;
class UiService;

// The mouse and fingers on the canvas. Each frame, before it runs, new presses go first to an overlay that wants
// them (the advert's close button), then to the on-screen controls, then to the UI: a press on a clickable button
// holds it (drawn pressed), and lifting over the same button clicks it.
class PointerInput {
public:
    // Mouse and finger events (others are ignored). windowSize is the size in the events' units.
    void handleEvent(const SDL_Event& event, glm::ivec2 windowSize, glm::vec2 canvasSize);
    // overlayTakes(point): true when the press belongs to the shell's overlay and not to the game.
    void route(const Engine& engine, UiService& ui, const std::function<bool(glm::vec2)>& overlayTakes);

    const OnScreenControls& controls() const { return controls_; }
    // True once a finger has touched the screen in this run (the mouse does not count).
    bool touchSeen() const { return touchSeen_; }
    // The button a pointer holds down, for its pressed look; null when none.
    const Button* pressedButton() const;

private:
    struct Tracked {
        glm::vec2 point{0.0f};
        bool down = false;
        bool pressed = false; // went down since the last route
        Ref<Button> button;   // the button this pointer pressed
    };
    static constexpr int64_t kMouse = int64_t{1} << 62; // beyond SDL's finger ids

    void press(int64_t id, glm::vec2 point);
    void move(int64_t id, glm::vec2 point);
    void lift(int64_t id, glm::vec2 point);

    std::map<int64_t, Tracked> pointers_;
    std::vector<std::pair<Ref<Button>, glm::vec2>> lifted_; // buttons released since the last route, and where
    OnScreenControls controls_;
    glm::vec2 canvasSize_{0.0f};
    bool touchSeen_ = false;
};

} // namespace mallard
