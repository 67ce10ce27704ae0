#pragma once

#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace mallard {

// Which sides of a character controller touched something during its last move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
inline bool has(CollisionFlags flags, CollisionFlags side) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(side)) != 0;
}

// Collide and slide for an upright capsule among the solids near it: push out of any overlap, then an up
// pass, a side pass that slides along walls and climbs walkable ground, a down pass that settles on the
// ground (snapping down up to the step offset while grounded), and a retry that steps up over a low wall.
class CharacterMover {
public:
    struct Settings {
        float radius = 0.5f;
        float halfHeight = 0.5f; // half the length of the core segment (half the height less the radius)
        float skinWidth = 0.02f;
        float stepOffset = 0.3f;
        float slopeLimitDegrees = 45.0f;
    };
    struct Result {
        glm::vec3 center{0.0f};
        CollisionFlags flags = CollisionFlags::None;
    };

    // solids is room for the solids near the move, kept by the caller from move to move.
    CharacterMover(const PhysicsWorld& world, const SceneObject* self, Settings settings, std::vector<Solid>& solids);

    // Moves the capsule centred at center by the displacement; wasGrounded is whether the last move ended on
    // the ground (it allows the snap down and the step up).
    Result move(const glm::vec3& center, const glm::vec3& displacement, bool wasGrounded);

private:
    struct Contact {
        float distance;
        glm::vec3 normal;
        glm::vec3 point;
        // The solid's sides are upright (a box that is not turned, a capsule standing up) up to this height: a
        // capsule lifted below it meets them where it met them unlifted.
        float uprightTo;
    };
    struct SideResult {
        glm::vec3 center;
        CollisionFlags flags = CollisionFlags::None;
        bool hitWall = false;
        // The least uprightTo of the walls it met; -infinity once it met ground or a ceiling.
        float lowestWall = std::numeric_limits<float>::max();
    };

    std::optional<Contact> sweep(const glm::vec3& center, const glm::vec3& direction, float distance) const;
    glm::vec3 pushOut(glm::vec3 center) const;
    glm::vec3 up(const glm::vec3& center, float distance, CollisionFlags& flags) const;
    SideResult side(glm::vec3 center, glm::vec3 motion) const;
    glm::vec3 down(const glm::vec3& center, float distance, float snap, CollisionFlags& flags,
                   std::optional<Contact>* landing = nullptr) const;
    std::optional<Result> stepUp(const glm::vec3& from, const glm::vec3& horizontal, float fall, float footBefore,
                                 float progress) const;
    bool walkable(const glm::vec3& normal) const { return normal.y >= slopeCos_; }
    bool groundUnderAxis(const glm::vec3& center) const;
    float foot(const glm::vec3& center) const { return center.y - settings_.halfHeight - settings_.radius; }
    float backOff(const glm::vec3& direction, const glm::vec3& normal) const;

    const PhysicsWorld& world_;
    const SceneObject* self_;
    Settings settings_;
    float slopeCos_;
    std::vector<Solid>& solids_;
};

} // namespace mallard
