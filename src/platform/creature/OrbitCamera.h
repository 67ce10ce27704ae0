#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace mallard {

// A camera that follows its target from behind: it aims at the point targetHeight above the target and
// stays distance away from it, easing towards that place, and is orbited by a drag on the touch axes
// dragAxisX and dragAxisY. When a physics world is present it comes in front of walls between it and the
// target, also while it eases along. Runs after the game's movers, so it follows where they have just put the target.
class OrbitCamera : public Component {
    MALLARD_COMPONENT(OrbitCamera)
public:
    Ref<SceneObject> target;
    float distance = 3.0f;
    float targetHeight = 1.0f;
    float pitch = 15.0f; // degrees above the target's horizon
    float yaw = 0.0f;    // degrees around the target, from straight behind it
    float minPitch = -20.0f;
    float maxPitch = 70.0f;
    float dragDegrees = 3.0f;     // orbit per unit of drag axis
    float followSharpness = 8.0f; // per second: higher follows more tightly
    float wallMargin = 0.2f;      // radius kept clear of walls
    std::string dragAxisX = "Mouse X";
    std::string dragAxisY = "Mouse Y";

    void update() override;

private:
    void orbitByDrag();
    glm::vec3 desiredPosition(const glm::vec3& pivot) const;
    // How far from the pivot along direction the camera may be, up to reach, clear of walls.
    float clearReach(const glm::vec3& pivot, const glm::vec3& direction, float reach) const;

    bool placed_ = false;
};

} // namespace mallard
