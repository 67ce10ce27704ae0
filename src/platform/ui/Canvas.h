#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace mallard {

// The root of a piece of UI. Switching the component off (setEnabled) hides everything under it and stops its
// buttons from reacting; the objects stay active. A root canvas covers the whole canvas area.
class Canvas : public Component {
    MALLARD_COMPONENT(Canvas)

    // Among root canvases: higher sort orders draw on top and are hit first. Equal orders keep world order.
    int32_t sortOrder = 0;
};

} // namespace mallard
