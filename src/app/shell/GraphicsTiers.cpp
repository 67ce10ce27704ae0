#include "app/shell/GraphicsTiers.h"

namespace mallard {

// Measured in the level scene on software GL at 1280x720 with two render threads (bench/render_level, of a frame
// of 8-11 ms): the edge filter adds 3-9 ms, half the resolution takes 2-3 ms off; shadows, waves and particles
// cost up to about 1 ms each where they show; sway, the terrain's blend, fog and the sky no more than the machine's
// noise. Three quarters of the resolution saved nothing there, the stretch over the window costing as much as the
// pixels it spared, so the middle tier keeps the full one.
RenderOptions renderOptionsOf(QualityTier tier) {
    RenderOptions o;
    switch (tier) {
    case QualityTier::Low:
        o.scale = 0.5f;
        o.shapedShadows = false; // discs only
        o.waterWaves = false;
        o.particles = false;
        break;
    case QualityTier::Medium:
        break;
    case QualityTier::High:
        o.smoothEdges = true;
        break;
    }
    return o;
}

QualityTier tierOf(GraphicsQuality quality, QualityTier autoTier) {
    switch (quality) {
    case GraphicsQuality::Low:
        return QualityTier::Low;
    case GraphicsQuality::Medium:
        return QualityTier::Medium;
    case GraphicsQuality::High:
        return QualityTier::High;
    case GraphicsQuality::Auto:
        break;
    }
    return autoTier;
}

void AutoQuality::measured(double framesPerSecond) {
    constexpr double kSlowFramesPerSecond = 55.0;
    constexpr int kSlowMeasurementsToGiveUp = 4; // half a second each
    slowInARow_ = framesPerSecond < kSlowFramesPerSecond ? slowInARow_ + 1 : 0;
    if (slowInARow_ >= kSlowMeasurementsToGiveUp && tier_ != QualityTier::Low) {
        tier_ = static_cast<QualityTier>(static_cast<int>(tier_) - 1);
        slowInARow_ = 0;
    }
}

} // namespace mallard
