#pragma once

#include <glm/vec3.hpp>

namespace mallard {

class PhysicsWorld;
class SceneObject;

// The joystick as a player holds it to walk toward a point: "Horizontal" turns the duck (and sidesteps), "Vertical"
// walks it forward, both relative to where the duck faces.
struct StickPush {
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

// Finds a way toward a point around what stands in it: the heading straight at the point, or failing that the
// nearest heading to either side whose way is clear for a few steps, as a player walks around a tree.
class Steering {
public:
    // The push that turns `duck` toward `target` and walks it there, skirting solid things other than `target`.
    // `detourSign` (+1 or -1) is the side tried first, so a detour keeps its side from one decision to the next.
    StickPush toward(const PhysicsWorld& physics, const SceneObject& duck, glm::vec3 target,
                     const SceneObject* targetObject, float detourSign) const;
    // The push that only turns the duck to face `target`, walking on at `vertical`.
    static StickPush facing(const SceneObject& duck, glm::vec3 target, float vertical);
    // Degrees from where the duck faces to `target`, about the vertical: positive to its right-hand turn.
    static float turnDegrees(const SceneObject& duck, glm::vec3 target);

private:
    bool clear(const PhysicsWorld& physics, glm::vec3 from, glm::vec3 direction, const SceneObject* targetObject) const;
};

} // namespace mallard
