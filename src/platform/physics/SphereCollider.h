#pragma once

#include "platform/physics/Collider.h"

namespace mallard {

// A sphere; its radius grows with the largest scale of its object.
class SphereCollider : public Collider {
    MALLARD_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    BodyShape worldShape() const override;

protected:
    bool prepare() override;
};

} // namespace mallard
