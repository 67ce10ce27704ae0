#include "app/autoplay/Screen.h"

#include "platform/render/OnScreenButton.h"
#include "platform/ui/Button.h"

namespace mallard {

Screen Screen::read(const Engine& engine, glm::vec2 canvasSize) {
    Screen screen;
    const std::vector<UiElement> layout = UiLayout::elements(engine, canvasSize);
    for (const UiElement& element : layout) {
        screen.drawn_.insert(element.object);
        if (const auto* control = element.object->getComponent<OnScreenButton>())
            screen.controls_.insert(control->buttonName);
        if (!element.button || !element.button->isClickable()) continue;
        const glm::vec2 centre = (element.rect.min + element.rect.max) * 0.5f;
        // A panel drawn over the button takes the press; the player sees only the panel.
        if (UiLayout::buttonAt(layout, centre) != element.button) continue;
        const std::vector<ButtonBinding>& bindings = element.button->onClick;
        screen.buttons_.push_back({.button = element.button,
                                   .centre = centre,
                                   .action = bindings.empty() ? std::string_view{} : bindings.front().method,
                                   .argument = bindings.empty() ? 0 : bindings.front().intArgument});
    }
    return screen;
}

const ShownButton* Screen::button(std::string_view action) const {
    // When several buttons share an action, the earliest in layout order wins.
    for (const ShownButton& shown : buttons_)
        if (shown.action == action) return &shown;
    return nullptr;
}

const ShownButton* Screen::button(const Button* which) const {
    for (const ShownButton& shown : buttons_)
        if (shown.button == which) return &shown;
    return nullptr;
}

} // namespace mallard
