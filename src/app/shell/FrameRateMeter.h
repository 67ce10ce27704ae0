#pragma once

#include <string>

namespace mallard {

// Frames per second over the last half second of real time, for the player's frame-rate display.
class FrameRateMeter {
public:
    // One frame shown at `seconds` (a steady clock); true when it completed a new measurement.
    bool frameAt(double seconds);
    // "60 fps"; empty until the first half second has been measured.
    std::string text() const;
    double framesPerSecond() const { return framesPerSecond_; }

private:
    static constexpr double kWindowSeconds = 0.5;
    double windowStart_ = -1.0;
    int frames_ = 0;
    double framesPerSecond_ = 0.0;
};

} // namespace mallard
