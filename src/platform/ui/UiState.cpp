/*
 * Folds canvas and group settings from the root down to an object. A child can only tighten the
 * switches: once one is false, nothing below sets it back.
 */
#include "platform/ui/UiState.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace mallard {

UiState UiState::combine(const UiState& parent, const SceneObject& object) {
    UiState state = parent;
    for (const auto& c : object.components()) {
        // Comparing descriptor addresses accepts exactly this type, which is what makes the
        // static_cast below valid.
        if (&c->type() == &CanvasGroup::staticType()) {
            // A group switched off as a component has no say, as if it were not there.
            if (!c->enabled()) continue;
            const auto& group = static_cast<const CanvasGroup&>(*c);
            // Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25.
            state.alpha *= group.alpha;
            state.interactable = state.interactable && group.interactable;
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
        } else if (&c->type() == &Canvas::staticType()) {
            state.canvasesEnabled = state.canvasesEnabled && c->enabled();
        }
    }
    return state;
}

UiState UiState::of(const SceneObject& object) {
    const UiState parent = object.parent() ? of(*object.parent()) : UiState{};
    return combine(parent, object);
}

} // namespace mallard
