/*
 * Turns the authored fill names into enums and works out which part of a rectangle the image
 * covers. onCreated only reports bad names and leaves the strings as they are; fill and origin
 * read them again on each call, so a later change to either string takes effect at the next call.
 */
#include "platform/ui/Image.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace mallard {

MALLARD_DEFINE_COMPONENT(Image,
                         {.fields = {field<&Image::sprite>("sprite"), field<&Image::color>("color"),
                                     field<&Image::fillMethod>("fillMethod"), field<&Image::fillOrigin>("fillOrigin"),
                                     field<&Image::raycastTarget>("raycastTarget"),
                                     field<&Image::fillAmount_>("fillAmount")}});

namespace {

bool validOrigin(FillMethod method, const std::string& origin) {
    if (origin.empty()) return true;
    if (method == FillMethod::Horizontal) return origin == "left" || origin == "right";
    if (method == FillMethod::Vertical) return origin == "bottom" || origin == "top";
    return false;
}

} // namespace

void Image::onCreated() {
    // A name other than "none" that still parses to None is unknown. The origin is checked only
    // for a real fill, so without one it is ignored.
    if (fillMethod != "none" && fill() == FillMethod::None)
        Log::error(describe() + ": fillMethod \"" + fillMethod +
                   "\" is not \"none\", \"horizontal\" or \"vertical\"; the image is drawn unfilled");
    else if (fill() != FillMethod::None && !validOrigin(fill(), fillOrigin))
        Log::error(describe() + ": fillOrigin \"" + fillOrigin + "\" does not fit the " + fillMethod +
                   " fill; it fills from the " + (fill() == FillMethod::Horizontal ? "left" : "bottom"));
    // An authored amount is stored in the field directly, without passing through setFillAmount,
    // so it is clamped here.
    if (fillAmount_ < 0.0f || fillAmount_ > 1.0f) {
        Log::warning(describe() + ": fillAmount " + std::to_string(fillAmount_) + " is outside 0..1 and was clamped");
        setFillAmount(fillAmount_);
    }
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

FillMethod Image::fill() const {
    if (fillMethod == "horizontal") return FillMethod::Horizontal;
    if (fillMethod == "vertical") return FillMethod::Vertical;
    return FillMethod::None;
}

FillOrigin Image::origin() const {
    // Only the far edge's name is compared, so an empty or unknown origin falls back to Start.
    const bool atEnd = fill() == FillMethod::Horizontal ? fillOrigin == "right" : fillOrigin == "top";
    return fill() != FillMethod::None && atEnd ? FillOrigin::End : FillOrigin::Start;
}

UiRect Image::filledRect(const UiRect& rect) const {
    const FillMethod method = fill();
    if (method == FillMethod::None) return rect;
    const int axis = method == FillMethod::Horizontal ? 0 : 1;
    // With x from 100 to 300 and an amount of 0.25, length is 50: a left origin gives 100 to 150,
    // a right one 250 to 300. The other axis keeps its full extent.
    const float length = (rect.max[axis] - rect.min[axis]) * fillAmount_;
    UiRect filled = rect;
    if (origin() == FillOrigin::Start)
        filled.max[axis] = rect.min[axis] + length;
    else
        filled.min[axis] = rect.max[axis] - length;
    return filled;
}

} // namespace mallard
