#include "app/shell/FrameRateMeter.h"

#include <cmath>

namespace mallard {

void FrameRateMeter::frameAt(double seconds) {
    if (windowStart_ < 0.0) {
        windowStart_ = seconds;
        return;
    }
    ++frames_;
    if (const double elapsed = seconds - windowStart_; elapsed >= kWindowSeconds) {
        framesPerSecond_ = frames_ / elapsed;
        windowStart_ = seconds;
        frames_ = 0;
    }
}

std::string FrameRateMeter::text() const {
    if (framesPerSecond_ <= 0.0) return {};
    return std::to_string(static_cast<int>(std::lround(framesPerSecond_))) + " fps";
}

} // namespace mallard
