/*
 * Keeps a value inside its range and shows it by moving the fill rectangle's right anchor.
 * Creation and range changes both end in setValue, which clamps first and then refreshes the fill.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>

namespace mallard {

MALLARD_DEFINE_COMPONENT(Slider,
                         {.fields = {field<&Slider::fillRect>("fillRect"), field<&Slider::value_>("value"),
                                     field<&Slider::minValue_>("minValue"), field<&Slider::maxValue_>("maxValue")}});

void Slider::onCreated() {
    if (minValue_ > maxValue_) {
        Log::error(describe() + ": minValue " + std::to_string(minValue_) + " is above maxValue " +
                   std::to_string(maxValue_) + "; the maximum was raised to the minimum");
        // std::clamp is undefined when the minimum exceeds the maximum, so the range is mended
        // before setValue runs.
        maxValue_ = minValue_;
    }
    setValue(value_);
}

void Slider::setValue(float value) {
    value_ = std::clamp(value, minValue_, maxValue_);
    refreshFill();
}

void Slider::setRange(float minValue, float maxValue) {
    assert(minValue <= maxValue && "a slider's minimum cannot be above its maximum");
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Fits the old value to the new range: 8 becomes 5 when the range shrinks to 0..5.
    setValue(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // An empty range gives 0 instead of dividing by zero.
    return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

void Slider::refreshFill() {
    if (!fillRect) return;
    fillRect->anchorMax.x = normalizedValue();
}

} // namespace mallard
