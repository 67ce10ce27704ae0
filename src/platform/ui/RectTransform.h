#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiValues.h"

namespace mallard {

// Where a UI object sits inside its parent's rectangle (the canvas for a root canvas's children).
// The anchors are fractions of the parent rectangle; where they coincide, `size` is the object's size, where they
// span, `size` is added to the span. `position` moves the pivot from the anchors' reference point, in canvas pixels.
// A UI object without one fills its parent.
class RectTransform : public Component {
    MALLARD_COMPONENT(RectTransform)

    UiVec2 anchorMin{0.5f, 0.5f};
    UiVec2 anchorMax{0.5f, 0.5f};
    UiVec2 pivot{0.5f, 0.5f};
    UiVec2 size{100.0f, 100.0f};
    UiVec2 position{0.0f, 0.0f};

    // This object's rectangle inside the parent rectangle.
    UiRect rectIn(const UiRect& parent) const;
};

} // namespace mallard
