/*
 * Gathers mouse and finger events between frames and hands them out once per frame. handleEvent
 * converts positions to canvas units and only updates pointers_ and lifted_; route then reads
 * both, queues the clicks, and clears what was settled so that the next frame starts with just the
 * pointers still down.
 */
#include "app/shell/PointerInput.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

#include <vector>

namespace mallard {

namespace {

glm::vec2 toCanvas(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::vec2 canvasSize) {
    // A window side of 0 counts as 1, which avoids dividing by zero. For example, (400, 150) in an
    // 800 x 600 window on a 1280 x 720 canvas becomes (640, 540).
    const glm::vec2 size = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    // Window y runs down from the top; the canvas runs up from the bottom.
    return {windowPoint.x / size.x * canvasSize.x, (1.0f - windowPoint.y / size.y) * canvasSize.y};
}

} // namespace

void PointerInput::handleEvent(const SDL_Event& event, glm::ivec2 windowSize, glm::vec2 canvasSize) {
    canvasSize_ = canvasSize;
    auto mouse = [&](int x, int y) { return toCanvas({x, y}, windowSize, canvasSize); };
    auto finger = [&](float x, float y) {
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // units before the shared conversion.
        return toCanvas(glm::vec2(x, y) * glm::vec2(windowSize), windowSize, canvasSize);
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) press(kMouse, mouse(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) lift(kMouse, mouse(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        move(kMouse, mouse(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
        touchSeen_ = true;
        press(event.tfinger.fingerId, finger(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        move(event.tfinger.fingerId, finger(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        lift(event.tfinger.fingerId, finger(event.tfinger.x, event.tfinger.y));
        break;
    default:
        break;
    }
}

void PointerInput::press(int64_t id, glm::vec2 point) {
    Tracked& t = pointers_[id];
    // The whole entry is replaced, so a button left from an earlier press with the same id is
    // forgotten.
    t = {.point = point, .down = true, .pressed = true, .button = {}};
}

void PointerInput::move(int64_t id, glm::vec2 point) {
    // Motion without a press, such as a hovering mouse, has no entry and is ignored.
    if (auto it = pointers_.find(id); it != pointers_.end()) it->second.point = point;
}

void PointerInput::lift(int64_t id, glm::vec2 point) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    it->second.point = point;
    // The entry stays until route erases it, so a tap shorter than a frame is still seen.
    it->second.down = false;
    // Only route assigns a button, so a tap that began since the last route has none yet and is
    // added to lifted_ there.
    if (it->second.button) lifted_.emplace_back(it->second.button, point);
}

void PointerInput::route(const Engine& engine, UiService& ui, const std::function<bool(glm::vec2)>& overlayTakes) {
    // A press and release between two frames still reaches the controls for one frame.
    std::vector<Pointer> held;
    for (auto& [id, t] : pointers_) {
        if (t.pressed && overlayTakes(t.point)) {
            // Clearing the flag also makes the loop over the UI's buttons below skip this press.
            t.pressed = false;
            continue;
        }
        if (t.down || t.pressed) held.push_back({id, t.point, t.pressed});
    }
    // This must run before the next loop, which asks captured() which presses the controls have
    // taken.
    controls_.update(engine, held, canvasSize_);

    for (auto& [id, t] : pointers_) {
        if (!t.pressed || controls_.captured(id)) continue;
        Button* button = ui.buttonAt(engine, t.point);
        t.button = button && button->isClickable() ? button : nullptr;
        // A tap that already lifted clicks now.
        if (!t.down && t.button) lifted_.emplace_back(t.button, t.point);
    }
    // The button is looked up again where the pointer lifted, so sliding off it first cancels the
    // click.
    for (const auto& [button, point] : lifted_)
        if (button && ui.buttonAt(engine, point) == button.get()) ui.queueClick(*button);
    lifted_.clear();
    std::erase_if(pointers_, [](const auto& entry) { return !entry.second.down; });
    for (auto& [id, t] : pointers_)
        t.pressed = false;
}

const Button* PointerInput::pressedButton() const {
    for (const auto& [id, t] : pointers_)
        if (t.down && t.button) return t.button.get();
    return nullptr;
}

} // namespace mallard
