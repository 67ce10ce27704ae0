#pragma once

#include "platform/ui/UiState.h"
#include "platform/ui/UiValues.h"

#include <vector>

namespace mallard {

class Button;
class Engine;
class Image;
class SceneObject;
class Text;

// One UI object to draw or hit, with its rectangle and inherited state. The pointers are valid until the world
// changes (the next frame, or any creation or destruction).
struct UiElement {
    SceneObject* object = nullptr;
    UiRect rect;
    UiState state;
    const Image* image = nullptr; // enabled image, or null
    const Text* text = nullptr;   // enabled text, or null
    Button* button = nullptr;     // the button on the object, or null
};

// Lays out every UI object under an enabled canvas.
class UiLayout {
public:
    // Elements in draw order (first is drawn first, at the bottom): root canvases by sort order, then each canvas
    // depth-first with parents before children and earlier siblings before later ones. Inactive objects and the
    // subtrees of disabled canvases are left out.
    static std::vector<UiElement> elements(const Engine& engine, glm::vec2 canvasSize = kReferenceCanvasSize);
    // The rectangle of one object on the canvas (its canvas's rectangle when it is not under a canvas).
    static UiRect rectOf(const SceneObject& object, glm::vec2 canvasSize = kReferenceCanvasSize);
    // The button that a click at `point` reaches: the topmost element at the point that takes clicks (an enabled
    // raycast-target image or text, or a button, under groups that block raycasts) decides, and the click goes to
    // the nearest button on it or above it, if that button is clickable. So a panel over a button shields it.
    static Button* buttonAt(const Engine& engine, glm::vec2 point, glm::vec2 canvasSize = kReferenceCanvasSize);
    // The same over a layout already made by elements(): callers asking about many points in one frame lay
    // the UI out once.
    static Button* buttonAt(const std::vector<UiElement>& layout, glm::vec2 point);
};

} // namespace mallard
