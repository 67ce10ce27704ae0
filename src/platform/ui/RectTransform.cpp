/*
 * Computes a UI object's rectangle from its parent's, separately on each axis.
 */
#include "platform/ui/RectTransform.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(RectTransform,
                         {.fields = {field<&RectTransform::anchorMin>("anchorMin"),
                                     field<&RectTransform::anchorMax>("anchorMax"),
                                     field<&RectTransform::pivot>("pivot"), field<&RectTransform::size>("size"),
                                     field<&RectTransform::position>("position")}});

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const glm::vec2 span = parent.size();
    const glm::vec2 anchorLow = parent.min + anchorMin.vec() * span;
    const glm::vec2 anchorHigh = parent.min + anchorMax.vec() * span;
    // In a parent 800 wide starting at 0, with the default anchors, pivot, size and position,
    // extent is 100, the pivot point 400 and the result 350 to 450. With anchors 0 and 1 and size
    // -20, extent is 780, leaving 10 at each side.
    const glm::vec2 extent = anchorHigh - anchorLow + size.vec();
    // The pivot sits at the anchors' reference point (between them, weighted by the pivot) plus the offset.
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot.vec() + position.vec();
    const glm::vec2 low = pivotPoint - extent * pivot.vec();
    return {low, low + extent};
}

} // namespace mallard
