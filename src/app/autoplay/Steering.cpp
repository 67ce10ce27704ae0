#include "app/autoplay/Steering.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mallard {
namespace {

constexpr float kProbeHeight = 0.6f;   // above the duck's feet: low walls and rocks, not the grass
constexpr float kProbeDistance = 2.5f; // a few steps ahead
constexpr float kFullTurnDegrees = 30.0f;
// A hit this flat is ground the duck walks up, not a wall.
constexpr float kWalkableNormalY = 0.6f;
constexpr std::array<float, 9> kDetourDegrees = {0, 30, -30, 60, -60, 90, -90, 135, -135};

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec3 turned(glm::vec3 direction, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * direction;
}

} // namespace

float Steering::turnDegrees(const SceneObject& duck, glm::vec3 target) {
    const glm::vec3 forward = flat(duck.transform().forward());
    const glm::vec3 wanted = flat(target - duck.transform().position());
    if (wanted == glm::vec3(0.0f)) return 0.0f;
    // A turn by +a about the vertical takes forward toward +x of the duck, as the "Horizontal" axis does.
    const float sine = glm::cross(forward, wanted).y;
    return glm::degrees(std::atan2(sine, glm::dot(forward, wanted)));
}

StickPush Steering::facing(const SceneObject& duck, glm::vec3 target, float vertical) {
    const float degrees = turnDegrees(duck, target);
    return {.horizontal = std::clamp(degrees / kFullTurnDegrees, -1.0f, 1.0f), .vertical = vertical};
}

StickPush Steering::toward(const PhysicsWorld& physics, const SceneObject& duck, glm::vec3 target,
                           const SceneObject* targetObject, float detourSign) const {
    const glm::vec3 at = duck.transform().position();
    const glm::vec3 straight = flat(target - at);
    if (straight == glm::vec3(0.0f)) return {};
    const float distance = glm::length(glm::vec3(target.x - at.x, 0.0f, target.z - at.z));
    glm::vec3 heading = straight;
    for (float degrees : kDetourDegrees) {
        const glm::vec3 candidate = turned(straight, degrees * detourSign);
        if (clear(physics, at, candidate, targetObject)) {
            heading = candidate;
            break;
        }
    }
    const float degrees = turnDegrees(duck, at + heading);
    // Walk on only while roughly facing the way; close to the point, slow down so as not to circle it.
    const float alignment = std::cos(glm::radians(std::min(std::abs(degrees), 90.0f)));
    const float speed = std::clamp(distance / 1.5f, 0.35f, 1.0f) * (alignment > 0.5f ? alignment : 0.0f);
    return {.horizontal = std::clamp(degrees / kFullTurnDegrees, -1.0f, 1.0f), .vertical = speed};
}

bool Steering::clear(const PhysicsWorld& physics, glm::vec3 from, glm::vec3 direction,
                     const SceneObject* targetObject) const {
    const auto hit = physics.raycast(from + glm::vec3(0.0f, kProbeHeight, 0.0f), direction, kProbeDistance);
    if (!hit) return true;
    if (hit->normal.y >= kWalkableNormalY) return true;
    return targetObject && hit->object && hit->object.get() == targetObject;
}

} // namespace mallard
