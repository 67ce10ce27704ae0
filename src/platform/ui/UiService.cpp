#include "platform/ui/UiService.h"

#include "platform/ui/Button.h"

namespace mallard {

void UiService::queueClick(Button& button) {
    queue_.emplace_back(Ref<Button>(button));
}

void UiService::queueClickAt(glm::vec2 canvasPoint) {
    queue_.emplace_back(canvasPoint);
}

void UiService::queueMove(UiMove step) {
    queue_.emplace_back(step);
}

void UiService::queueFocus(Button& button) {
    queue_.emplace_back(Focus{Ref<Button>(button)});
}

void UiService::queuePressFocused() {
    queue_.emplace_back(PressFocused{});
}

void UiService::beginFrame(Engine& engine, float /*dt*/) {
    // Taken first: a listener may queue further clicks, which belong to the next frame.
    const std::vector<QueuedClick> clicks = std::move(queue_);
    queue_.clear();
    for (const QueuedClick& click : clicks) {
        Button* button = nullptr;
        if (const auto* step = std::get_if<UiMove>(&click)) {
            focus_.move(engine, canvasSize_, *step);
        } else if (const auto* focus = std::get_if<Focus>(&click)) {
            if (focus->button) focus_.focus(*focus->button);
        } else if (std::holds_alternative<PressFocused>(click)) {
            button = focus_.focused(engine, canvasSize_);
        } else {
            button = std::holds_alternative<Ref<Button>>(click) ? std::get<Ref<Button>>(click).get()
                                                                : buttonAt(engine, std::get<glm::vec2>(click));
        }
        if (!button) continue;
        if (clickObserver_) clickObserver_(*button);
        button->click();
    }
}

Button* UiService::buttonAt(const Engine& engine, glm::vec2 point) const {
    return UiLayout::buttonAt(engine, point, canvasSize_);
}

} // namespace mallard
