/*
 * Turns a pointer's place on the stick's rectangle into the two axis values and moves the knob to
 * match. A press counts as a first drag, and release recentres both.
 */
#include "platform/render/OnScreenJoystick.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(OnScreenJoystick, {.fields = {field<&OnScreenJoystick::horizontalAxis>("horizontalAxis"),
                                                       field<&OnScreenJoystick::verticalAxis>("verticalAxis"),
                                                       field<&OnScreenJoystick::deadZone>("deadZone"),
                                                       field<&OnScreenJoystick::handle>("handle")}});

void OnScreenJoystick::press(glm::vec2 point, const UiRect& rect) {
    held_ = true;
    drag(point, rect);
}

void OnScreenJoystick::drag(glm::vec2 point, const UiRect& rect) {
    // Half the shorter side: a 200 by 100 rectangle gives 50, so a pointer 30 right of centre
    // reads 0.6. The floor avoids dividing by zero.
    const float reach = std::max(std::min(rect.size().x, rect.size().y) * 0.5f, 1e-3f);
    glm::vec2 offset = (point - (rect.min + rect.max) * 0.5f) / reach;
    if (glm::length(offset) > 1.0f) offset = glm::normalize(offset);
    // The knob below uses offset, so it moves even inside the dead zone.
    value_ = glm::length(offset) < deadZone ? glm::vec2(0.0f) : offset;
    if (handle) handle->position = {offset.x * reach, offset.y * reach};
}

void OnScreenJoystick::release() {
    held_ = false;
    value_ = glm::vec2(0.0f);
    if (handle) handle->position = {0.0f, 0.0f};
}

} // namespace mallard
