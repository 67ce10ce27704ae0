#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiValues.h"

#include <string>

namespace mallard {

enum class FillMethod { None, Horizontal, Vertical };
// Where a filled image starts: left or bottom (Start), right or top (End).
enum class FillOrigin { Start, End };

// A sprite (or a plain colour when no sprite is set) drawn over the object's rectangle. Switching the component off
// hides the image and takes it out of hit tests; its object stays active.
class Image : public Component {
    MALLARD_COMPONENT(Image)

    SpriteAsset sprite;
    UiColor color;
    // "none" draws the whole sprite; "horizontal" and "vertical" draw the part given by the fill amount.
    std::string fillMethod = "none";
    // "left" or "right" for a horizontal fill, "bottom" or "top" for a vertical one; "" is left or bottom.
    std::string fillOrigin;
    // False: clicks by point pass through this image.
    bool raycastTarget = true;

    // Reports a fill method or origin that is not one of the names above (and then draws unfilled), and clamps an
    // authored fill amount to 0..1.
    void onCreated() override;

    // 0 to 1; kept whatever the fill method, so a bar can be read back.
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1, like every fill amount.
    void setFillAmount(float amount);
    FillMethod fill() const;
    FillOrigin origin() const;
    // The part of `rect` the image covers at its fill amount: all of it unless it is filled.
    UiRect filledRect(const UiRect& rect) const;

private:
    float fillAmount_ = 1.0f; // the "fillAmount" field
};

} // namespace mallard
