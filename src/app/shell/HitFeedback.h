#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <vector>

namespace mallard {

class Component;
class Engine;
class SceneObject;
struct RenderScene;

// What a hit looks like, on the drawing side only (the game's state and timings are untouched): the one that was
// hit flashes white, the picture of that moment stays for a few frames (the hit-stop) while the game runs on
// underneath, then the camera shakes a little. A hit is a fall in the health of a duck or an enemy between two
// drawn frames.
class HitFeedback {
public:
    static constexpr int kHoldFrames = 3;
    static constexpr float kFlashSeconds = 0.12f;
    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kShakeUnits = 0.06f;

    // Once per drawn frame, before it is drawn, with the real seconds since the last one.
    void observe(const Engine& engine, float seconds);
    // This frame saw a hit: its picture is the one to hold.
    bool hitNow() const { return hitNow_; }
    // The held picture is shown instead of a new one.
    bool holding() const { return holding_; }
    // The flashes and the camera's shake laid on this frame's scene.
    void apply(RenderScene& scene) const;

private:
    struct Flash {
        const SceneObject* object;
        float seconds;
    };

    std::map<const Component*, float> health_; // of every duck and enemy, as last drawn
    std::vector<Flash> flashes_;
    int holdFrames_ = 0; // held frames still to come
    bool holding_ = false;
    float shakeSeconds_ = 0.0f;
    float shakeTime_ = 0.0f;
    bool hitNow_ = false;
};

} // namespace mallard
