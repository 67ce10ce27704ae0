#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Service.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"

#include <functional>
#include <variant>
#include <vector>

namespace mallard {

class Button;

// The UI's frame hook: clicks queued by the shell (touches and mouse clicks mapped to canvas points, keyboard and
// game-pad navigation) or by tests are dispatched in phase 1 of the next frame, in the order they were queued, so
// listeners run before time advances and before any component's per-frame step. Add it after the input service.
class UiService : public Service {
public:
    // The canvas the layout fills, in canvas pixels; the shell may widen or narrow it to the window's aspect.
    void setCanvasSize(glm::vec2 size) { canvasSize_ = size; }
    glm::vec2 canvasSize() const { return canvasSize_; }

    // A click on this button in the next frame (it does nothing if the button is not clickable by then).
    void queueClick(Button& button);
    // A click at a canvas point in the next frame, resolved against the UI as it is then (UiLayout::buttonAt).
    void queueClickAt(glm::vec2 canvasPoint);
    // Moves the keyboard and game-pad focus in the next frame (UiFocus::move).
    void queueMove(UiMove step);
    // Focuses this button in the next frame (a panel's first choice).
    void queueFocus(Button& button);
    // Clicks the focused button in the next frame, if one is focused then.
    void queuePressFocused();
    int queuedClicks() const { return static_cast<int>(queue_.size()); }
    // Called with every button a click reaches, before its listeners run (a replay recorder); empty: none.
    void observeClicks(std::function<void(Button&)> observer) { clickObserver_ = std::move(observer); }
    // The button the keyboard and game pad point at; null when none can be reached.
    Button* focusedButton(const Engine& engine) const { return focus_.focused(engine, canvasSize_); }

    FrameSlot frameSlot() const override { return FrameSlot::UiClicks; }
    void beginFrame(Engine& engine, float dt) override;

    std::vector<UiElement> elements(const Engine& engine) const { return UiLayout::elements(engine, canvasSize_); }
    Button* buttonAt(const Engine& engine, glm::vec2 point) const;

private:
    struct PressFocused {};
    struct Focus {
        Ref<Button> button;
    };
    using QueuedClick = std::variant<Ref<Button>, glm::vec2, UiMove, PressFocused, Focus>;
    std::vector<QueuedClick> queue_;
    std::function<void(Button&)> clickObserver_;
    UiFocus focus_;
    glm::vec2 canvasSize_ = kReferenceCanvasSize;
};

} // namespace mallard
