#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace mallard {

// A value between a minimum and a maximum, shown as a bar filling left to right: the right anchor of `fillRect`
// follows the value, so the shell draws the fill as an ordinary image.
class Slider : public Component {
    MALLARD_COMPONENT(Slider)

    Ref<RectTransform> fillRect; // optional

    // Reports a minimum above the maximum (the maximum is then raised to it) and clamps the authored value.
    void onCreated() override;

    float value() const { return value_; }
    // Clamped to the range.
    void setValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // The value is clamped into the new range. Asserts min <= max.
    void setRange(float minValue, float maxValue);
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    float normalizedValue() const;

private:
    void refreshFill();

    float value_ = 0.0f;    // the "value" field
    float minValue_ = 0.0f; // "minValue"
    float maxValue_ = 1.0f; // "maxValue"
};

} // namespace mallard
