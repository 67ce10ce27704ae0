#pragma once

#include "platform/core/Component.h"

namespace mallard {

// Settings shared by a UI object and everything under it; groups above multiply their alphas, and any one that is
// not interactable (or does not block raycasts) switches that off for the whole subtree.
class CanvasGroup : public Component {
    MALLARD_COMPONENT(CanvasGroup)

    float alpha = 1.0f; // 0 transparent, 1 opaque
    // False: buttons under the group do not react to clicks, whether queued by button or by point.
    bool interactable = true;
    // False: clicks by point pass through the subtree to whatever lies beneath.
    bool blocksRaycasts = true;
};

} // namespace mallard
