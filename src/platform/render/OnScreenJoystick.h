#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <string>

namespace mallard {

// The touch-control package's stick: a UI object whose rectangle is the stick's reach. A pointer that goes down
// on it drives the two axes by its offset from the centre (-1..1 each, within the unit circle) until it lifts,
// even when it strays outside. Hidden (object inactive, component off, canvas off) it gives no input.
class OnScreenJoystick : public Component {
    MALLARD_COMPONENT(OnScreenJoystick)

public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float deadZone = 0.1f;     // offsets below this fraction of the reach read 0
    Ref<RectTransform> handle; // optional knob, moved with the stick

    void onDisabled() override { release(); }

    // Routing, by OnScreenControls. rect is the stick's rectangle on the canvas this frame.
    void press(glm::vec2 point, const UiRect& rect);
    void drag(glm::vec2 point, const UiRect& rect);
    void release();

    bool isHeld() const { return held_; }
    // (horizontal, vertical) this frame; zero while not held.
    glm::vec2 value() const { return value_; }

private:
    bool held_ = false;
    glm::vec2 value_{0.0f};
};

} // namespace mallard
