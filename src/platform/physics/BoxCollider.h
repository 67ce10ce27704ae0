#pragma once

#include "platform/physics/Collider.h"

namespace mallard {

// A box of the given size (local axes, before the object's scale), turned with its object.
class BoxCollider : public Collider {
    MALLARD_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};

    BodyShape worldShape() const override;

protected:
    bool prepare() override;
};

} // namespace mallard
