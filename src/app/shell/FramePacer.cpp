#include "app/shell/FramePacer.h"

#include <algorithm>

namespace mallard {

double FramePacer::waitAfterSwap(double nowSeconds) {
    if (!frameStart_) {
        frameStart_ = nowSeconds;
        return 0.0;
    }
    const double sinceStart = nowSeconds - *frameStart_;
    if (!capping_) {
        earlyInARow_ = sinceStart < periodSeconds_ * kEarlyFraction ? earlyInARow_ + 1 : 0;
        capping_ = earlyInARow_ >= kEarlyFramesToCap;
    }
    // A slow frame is not made up for by a burst of fast ones: the next period starts when this frame ends.
    const double wait = capping_ ? std::max(0.0, periodSeconds_ - sinceStart) : 0.0;
    frameStart_ = nowSeconds + wait;
    return wait;
}

} // namespace mallard
