#pragma once

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/private/CharacterMover.h"

namespace mallard {

// An upright capsule that game code moves by displacements: it collides and slides, climbs steps up to
// stepOffset and slopes up to slopeLimit, and keeps skinWidth away from what it touches. Other bodies meet it
// as a solid capsule and triggers report it. Rotating the object does not tilt the capsule.
class CharacterController : public PhysicsBody {
    MALLARD_COMPONENT(CharacterController)
public:
    float radius = 0.5f;
    float height = 2.0f;    // total, caps included
    glm::vec3 center{0.0f}; // local offset of the capsule's centre
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees
    float skinWidth = 0.02f;

    // Moves by the displacement (world space) and returns which sides touched something during it.
    CollisionFlags move(const glm::vec3& displacement);
    // Whether the last move touched ground below.
    bool isGrounded() const { return has(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }

    BodyShape worldShape() const override;
    BodyFlags flags() const override { return {.isTrigger = false, .isStatic = false, .isController = true}; }

protected:
    bool prepare() override;

private:
    glm::vec3 worldCenter() const;
    CharacterMover::Settings settings() const;

    CollisionFlags flags_ = CollisionFlags::None;
    bool reportedOutsideWorld_ = false;
    bool reportedBadDisplacement_ = false;
};

} // namespace mallard
