#include "platform/ui/UiLayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace mallard {
namespace {

bool hasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

// An object without a RectTransform takes its parent's whole rectangle, so plain grouping objects
// do not disturb the layout.
UiRect childRect(const SceneObject& object, const UiRect& parentRect) {
    const RectTransform* rt = object.getComponent<RectTransform>();
    return rt ? rt->rectIn(parentRect) : parentRect;
}

template <class T> const T* enabledComponent(const SceneObject& object) {
    const T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The search stops at the first canvas on each branch. A nested canvas is reached later by collect
// as an ordinary child, so its sortOrder has no effect.
void findRootCanvases(SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy()) return;
    if (auto* canvas = object.getComponent<Canvas>()) {
        out.push_back(canvas);
        return;
    }
    for (int i = 0; i < object.childCount(); ++i)
        findRootCanvases(object.child(i), out);
}

void collect(SceneObject& object, const UiRect& rect, const UiState& state, std::vector<UiElement>& out) {
    out.push_back({&object, rect, state, enabledComponent<Image>(object), enabledComponent<Text>(object),
                   object.getComponent<Button>()});
    for (int i = 0; i < object.childCount(); ++i) {
        SceneObject& child = object.child(i);
        if (!child.activeInHierarchy()) continue;
        const UiState childState = UiState::combine(state, child);
        // Leaving here drops the whole subtree, as nothing below can turn canvasesEnabled back on.
        if (!childState.canvasesEnabled) continue;
        collect(child, childRect(child, rect), childState, out);
    }
}

bool takesClicks(const UiElement& e) {
    if (!e.state.blocksRaycasts) return false;
    return (e.image && e.image->raycastTarget) || (e.text && e.text->raycastTarget) ||
           (e.button && e.button->enabled());
}

// Starts at the object itself and passes over disabled buttons, so a click on a label goes to the
// button that holds it.
Button* nearestButton(SceneObject& object) {
    for (SceneObject* o = &object; o; o = o->parent())
        if (auto* button = o->getComponent<Button>(); button && button->isActiveAndEnabled()) return button;
    return nullptr;
}

} // namespace

std::vector<UiElement> UiLayout::elements(const Engine& engine, glm::vec2 canvasSize) {
    std::vector<Canvas*> canvases;
    for (SceneObject* root : engine.roots())
        findRootCanvases(*root, canvases);
    // Stability matters: canvases with equal sortOrder keep their scene order, and the later one
    // stays on top.
    std::ranges::stable_sort(canvases, {}, [](const Canvas* c) { return c->sortOrder; });
    std::vector<UiElement> out;
    for (Canvas* canvas : canvases) {
        // Taken from the root down because groups above the canvas also count.
        const UiState state = UiState::of(canvas->gameObject());
        if (state.canvasesEnabled) collect(canvas->gameObject(), {{0.0f, 0.0f}, canvasSize}, state, out);
    }
    return out;
}

UiRect UiLayout::rectOf(const SceneObject& object, glm::vec2 canvasSize) {
    const bool isRootCanvas = object.getComponent<Canvas>() && !hasCanvasAbove(object);
    if (isRootCanvas || !object.parent()) return {{0.0f, 0.0f}, canvasSize};
    return childRect(object, rectOf(*object.parent(), canvasSize));
}

Button* UiLayout::buttonAt(const Engine& engine, glm::vec2 point, glm::vec2 canvasSize) {
    return buttonAt(elements(engine, canvasSize), point);
}

Button* UiLayout::buttonAt(const std::vector<UiElement>& layout, glm::vec2 point) {
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (!it->rect.contains(point) || !takesClicks(*it)) continue;
        Button* button = nearestButton(*it->object);
        return button && button->isClickable() ? button : nullptr;
    }
    return nullptr;
}

} // namespace mallard
