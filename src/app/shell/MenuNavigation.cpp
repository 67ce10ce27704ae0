#include "app/shell/MenuNavigation.h"

#include "options/UiLayer.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiService.h"

#include <algorithm>

namespace mallard {

namespace {

void onKey(const SDL_KeyboardEvent& key, UiService& ui, bool inMenus) {
    switch (key.keysym.sym) {
    case SDLK_TAB:
        // KMOD_SHIFT covers the left and right Shift keys, so either one reverses the direction.
        ui.queueMove((key.keysym.mod & KMOD_SHIFT) ? UiMove::Previous : UiMove::Next);
        return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        ui.queuePressFocused();
        return;
    default:
        break;
    }
    // Tab and Enter have returned above whatever inMenus is, so this check holds back only the
    // arrow keys.
    if (!inMenus) return;
    switch (key.keysym.sym) {
    case SDLK_LEFT:
        ui.queueMove(UiMove::Left);
        break;
    case SDLK_RIGHT:
        ui.queueMove(UiMove::Right);
        break;
    case SDLK_UP:
        ui.queueMove(UiMove::Up);
        break;
    case SDLK_DOWN:
        ui.queueMove(UiMove::Down);
        break;
    default:
        break;
    }
}

void onPad(uint8_t button, UiService& ui) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        ui.queueMove(UiMove::Left);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        ui.queueMove(UiMove::Right);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        ui.queueMove(UiMove::Up);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        ui.queueMove(UiMove::Down);
        break;
    case SDL_CONTROLLER_BUTTON_A:
        ui.queuePressFocused();
        break;
    default:
        break;
    }
}

} // namespace

void MenuNavigation::focusFirstChoice(const Engine& engine, UiService& ui) {
    if (ui.focusedButton(engine)) return;
    const std::vector<UiElement> elements = ui.elements(engine);
    const std::vector<UiElement> reachable = UiFocus::reachable(engine, ui.canvasSize());
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const auto* layer = it->object->getComponent<UiLayer>();
        Button* choice = layer ? layer->firstChoice.get() : nullptr;
        if (choice && std::ranges::any_of(reachable, [&](const UiElement& e) { return e.button == choice; })) {
            ui.queueFocus(*choice);
            return;
        }
    }
}

void MenuNavigation::handleEvent(const SDL_Event& event, UiService& ui, bool inMenus) {
    // Key repeats are dropped, so holding an arrow moves the focus one step and holding Enter
    // queues one press.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) onKey(event.key, ui, inMenus);
    if (event.type == SDL_CONTROLLERBUTTONDOWN && inMenus) onPad(event.cbutton.button, ui);
}

} // namespace mallard
