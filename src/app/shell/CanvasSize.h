#pragma once

#include "platform/ui/UiValues.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace mallard {

// The canvas a window of this drawable size lays the UI out on: the reference canvas grown along the window's
// longer side, so nothing authored for 1280x720 is cut off.
inline glm::vec2 canvasSizeFor(glm::vec2 drawable) {
    drawable = glm::max(drawable, glm::vec2(1.0f));
    const float scale = std::min(drawable.x / kReferenceCanvasSize.x, drawable.y / kReferenceCanvasSize.y);
    return drawable / scale;
}

} // namespace mallard
