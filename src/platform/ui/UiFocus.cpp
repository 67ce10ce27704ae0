#include "platform/ui/UiFocus.h"

#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mallard {

namespace {

glm::vec2 centreOf(const UiElement& e) {
    return (e.rect.min + e.rect.max) * 0.5f;
}

glm::vec2 directionOf(UiMove step) {
    switch (step) {
    case UiMove::Left:
        return {-1.0f, 0.0f};
    case UiMove::Right:
        return {1.0f, 0.0f};
    case UiMove::Up:
        return {0.0f, 1.0f}; // canvas y points up
    case UiMove::Down:
        return {0.0f, -1.0f};
    default:
        return {0.0f, 0.0f};
    }
}

// The nearest candidate in the direction; sideways offset counts double, so a button straight below wins over a
// closer one far to the side.
int nearestToward(const std::vector<UiElement>& candidates, int from, glm::vec2 direction) {
    // Distances run between rectangle centres, so the sizes of the buttons play no part.
    const glm::vec2 start = centreOf(candidates[static_cast<size_t>(from)]);
    int best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const glm::vec2 offset = centreOf(candidates[static_cast<size_t>(i)]) - start;
        const float along = offset.x * direction.x + offset.y * direction.y;
        // At least one pixel of progress is required, which drops buttons level with the start or
        // behind it. A zero direction gives 0 for every candidate, so the focus stays.
        if (i == from || along < 1.0f) continue;
        // Going down from (0, 0), a button at (0, -100) scores 100, while a closer one at (60,
        // -40) scores 40 + 2 * 60 = 160 and loses. On equal scores the earlier in draw order wins.
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (const float score = along + 2.0f * sideways; score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

} // namespace

std::vector<UiElement> UiFocus::reachable(const Engine& engine, glm::vec2 canvasSize) {
    std::vector<UiElement> out;
    const std::vector<UiElement> layout = UiLayout::elements(engine, canvasSize);
    for (const UiElement& e : layout)
        if (e.button && e.button->isClickable() && UiLayout::buttonAt(layout, centreOf(e)) == e.button)
            out.push_back(e);
    return out;
}

void UiFocus::move(const Engine& engine, glm::vec2 canvasSize, UiMove step) {
    const std::vector<UiElement> candidates = reachable(engine, canvasSize);
    if (candidates.empty()) return;
    const auto current =
        std::ranges::find_if(candidates, [&](const UiElement& e) { return e.button == focused_.get(); });
    const int count = static_cast<int>(candidates.size());
    int next = 0;
    if (current != candidates.end()) {
        const int at = static_cast<int>(current - candidates.begin());
        if (step == UiMove::Next)
            next = (at + 1) % count;
        else if (step == UiMove::Previous)
            next = (at + count - 1) % count;
        else
            next = nearestToward(candidates, at, directionOf(step));
    }
    focused_ = Ref<Button>(*candidates[static_cast<size_t>(next)].button);
}

void UiFocus::focus(Button& button) {
    focused_ = Ref<Button>(button);
}

Button* UiFocus::focused(const Engine& engine, glm::vec2 canvasSize) const {
    Button* button = focused_.get();
    if (!button) return nullptr;
    for (const UiElement& e : reachable(engine, canvasSize))
        if (e.button == button) return button;
    return nullptr;
}

} // namespace mallard
