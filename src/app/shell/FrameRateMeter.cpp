/*
 * Counts frames over windows of at least half a second and turns each full window into a rate.
 */
#include "app/shell/FrameRateMeter.h"

#include <cmath>

namespace mallard {

bool FrameRateMeter::frameAt(double seconds) {
    if (windowStart_ < 0.0) {
        windowStart_ = seconds;
        return false;
    }
    // The frame that opens the first window is not counted: 30 more in 0.5 s give 60.
    ++frames_;
    const double elapsed = seconds - windowStart_;
    if (elapsed < kWindowSeconds) return false;
    framesPerSecond_ = frames_ / elapsed;
    windowStart_ = seconds;
    frames_ = 0;
    return true;
}

std::string FrameRateMeter::text() const {
    if (framesPerSecond_ <= 0.0) return {};
    return std::to_string(static_cast<int>(std::lround(framesPerSecond_))) + " fps";
}

} // namespace mallard
