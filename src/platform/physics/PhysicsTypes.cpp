/*
 * Puts the box, capsule, mesh, sphere and terrain colliders and the character controller in the
 * given registry; a further physics component needs its own line here to be registered by this
 * call.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace mallard {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add(BoxCollider::staticType());
    registry.add(CapsuleCollider::staticType());
    registry.add(CharacterController::staticType());
    registry.add(MeshCollider::staticType());
    registry.add(SphereCollider::staticType());
    registry.add(TerrainCollider::staticType());
}

} // namespace mallard
