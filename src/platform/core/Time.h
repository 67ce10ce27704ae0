#pragma once

#include <cstdint>

namespace mallard {

// The engine's clock for the current frame. Scaled time drives motion, delayed calls and routine waits.
struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;         // this frame's dt * timeScale, seconds
    float unscaledDeltaTime = 0.0f; // this frame's dt, seconds
    double time = 0.0;              // scaled seconds since the engine started
    double unscaledTime = 0.0;      // real seconds since the engine started
    int64_t frameCount = 0;         // frames ticked so far, counting the current one
};

// Due times within this of the clock count as come: summing a fixed dt drifts by rounding, and a call
// due "at 2 s" must run on frame 120 at 60 frames per second, not on frame 121.
inline constexpr double kTimeEpsilon = 1e-6;

} // namespace mallard
