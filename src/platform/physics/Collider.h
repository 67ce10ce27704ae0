#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsBody.h"

#include <vector>

namespace mallard {

// A box, sphere or capsule volume on an object: solid, or a trigger that reports what enters it. Static
// colliders are scenery: their place is read once when they join the world, and they never set off triggers.
// Others are read from their transforms on every physics step, so game code may move them freely. The
// isTrigger and isStatic flags are read when the collider joins the world (when it is enabled).
class Collider : public PhysicsBody {
public:
    bool isTrigger = false;
    bool isStatic = false;
    glm::vec3 center{0.0f}; // local offset of the shape's centre

    BodyFlags flags() const override { return {.isTrigger = isTrigger, .isStatic = isStatic, .isController = false}; }
};

// The fields every collider type registers, followed by its own.
template <class C> std::vector<FieldInfo> colliderFields(std::vector<FieldInfo> own) {
    std::vector<FieldInfo> fields{field<&C::isTrigger>("isTrigger"), field<&C::isStatic>("isStatic"),
                                  field<&C::center>("center")};
    for (FieldInfo& f : own)
        fields.push_back(std::move(f));
    return fields;
}

} // namespace mallard
