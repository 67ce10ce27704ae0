#pragma once

#include "app/shell/RenderOptions.h"
#include "options/GameSettings.h"

namespace mallard {

// The steps of graphics quality, cheapest first. What each one switches is decided here and nowhere else.
enum class QualityTier { Low, Medium, High };

RenderOptions renderOptionsOf(QualityTier tier);
// The tier a chosen quality stands for; "Auto" is the tier it has come down to.
QualityTier tierOf(GraphicsQuality quality, QualityTier autoTier);
// Where "Auto" starts: the highest tier that kept 60 frames a second in the level scene on two-thread software GL
// with the machine busy (High, with its edge filter, fell below 60 there).
constexpr QualityTier kAutoStartTier = QualityTier::Medium;

// What "Auto" has come down to: it gives up a tier once the frame rate has stayed under 55 for two seconds on end,
// and never climbs back, so nothing pulses. A short stall (a scene loading, shaders built on first use) is not a
// slow machine: it costs one or two measurements, then the count starts again.
class AutoQuality {
public:
    // One frame-rate measurement (the meter makes one each half second).
    void measured(double framesPerSecond);
    QualityTier tier() const { return tier_; }

private:
    QualityTier tier_ = kAutoStartTier;
    int slowInARow_ = 0;
};

} // namespace mallard
