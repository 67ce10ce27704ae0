/*
 * Recognises the touch controls among a frame's UI elements by the components on their scene
 * objects, and filters only the list, not the scene.
 */
#include "app/shell/TouchControlsShown.h"

#include "options/ControlHint.h"
#include "platform/core/SceneObject.h"
#include "platform/render/OnScreenButton.h"
#include "platform/render/OnScreenJoystick.h"

#include <algorithm>

namespace mallard {

namespace {

bool isOnScreenControl(const SceneObject& object) {
    // The nearest marked ancestor decides: a hint inside a button meets its ControlHint first and
    // is kept, while the button's other children go.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o->getComponent<ControlHint>()) return false;
        if (o->getComponent<OnScreenButton>() || o->getComponent<OnScreenJoystick>()) return true;
    }
    return false;
}

} // namespace

void dropOnScreenControls(std::vector<UiElement>& elements) {
    std::erase_if(elements, [](const UiElement& e) { return isOnScreenControl(*e.object); });
}

bool showsJoystick(const std::vector<UiElement>& elements) {
    return std::ranges::any_of(elements, [](const UiElement& e) { return e.object->getComponent<OnScreenJoystick>(); });
}

} // namespace mallard
