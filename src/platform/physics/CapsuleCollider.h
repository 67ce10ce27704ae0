#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>

namespace mallard {

// A capsule along one local axis of its object (direction 0: x, 1: y, 2: z), height counting its caps.
class CapsuleCollider : public Collider {
    MALLARD_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t direction = 1;

    BodyShape worldShape() const override;

protected:
    bool prepare() override;
};

} // namespace mallard
