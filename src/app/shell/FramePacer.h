#pragma once

#include <optional>

namespace mallard {

// Holds a window to the display's refresh when the driver does not. A driver that honours vsync blocks in the swap,
// so frames never come early and the pacer never waits; one that does not (SDL's offscreen driver, Xvfb) would
// spin at hundreds of frames a second on every core. Once frames keep coming early, each one is held until its
// refresh period has passed since the one before.
class FramePacer {
public:
    explicit FramePacer(double refreshSeconds) : periodSeconds_(refreshSeconds) {}

    // Called right after each swap with the clock's time; returns the seconds to wait before the next frame.
    double waitAfterSwap(double nowSeconds);
    // True once the driver was seen not to honour vsync.
    bool capping() const { return capping_; }

    // Swaps this much faster than the refresh count as early; a vsync'd driver may let one or two through at once
    // while its queue fills, so only a run of them shows that vsync is not honoured.
    static constexpr double kEarlyFraction = 0.75;
    static constexpr int kEarlyFramesToCap = 8;

private:
    double periodSeconds_;
    std::optional<double> frameStart_; // when the previous frame was let go
    int earlyInARow_ = 0;
    bool capping_ = false;
};

} // namespace mallard
