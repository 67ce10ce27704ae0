#include "app/shell/GraphicsTiers.h"

namespace mallard {

RenderOptions renderOptionsOf(QualityTier tier) {
    RenderOptions o;
    switch (tier) {
    case QualityTier::Low:
        o.scale = 0.5f;
        break;
    case QualityTier::Medium:
        o.scale = 0.75f;
        break;
    case QualityTier::High:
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
