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
        o.shadows = false;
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

} // namespace mallard
