#pragma once

#include "platform/core/Ref.h"
#include "platform/input/InputFrame.h"
#include "platform/ui/UiValues.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace mallard {

class Component;
class Engine;

// A finger or the mouse on the canvas this frame.
struct Pointer {
    int64_t id = 0;
    glm::vec2 point{0.0f}; // canvas pixels, origin bottom-left
    bool pressed = false;  // went down since the last frame
};

// Hands pointers to the on-screen joysticks and buttons that are shown. A pointer that goes down on one belongs to
// it until it lifts or the control is hidden. The topmost UI element under the press decides, as for buttons: a
// panel over a control shields it, the control's own knob image does not. Pointers that no control took are left
// for the UI's buttons.
class OnScreenControls {
public:
    // Once per frame, before the frame runs: `held` are the pointers down now.
    void update(const Engine& engine, std::span<const Pointer> held, glm::vec2 canvasSize);
    bool captured(int64_t pointer) const;
    // Adds what the held controls give to a frame's touch device: axes (the larger magnitude wins over what is
    // already there) and buttons.
    void publish(DeviceState& touch) const;

private:
    struct Capture {
        int64_t pointer;
        Ref<Component> control;
    };
    std::vector<Capture> captures_;
};

} // namespace mallard
