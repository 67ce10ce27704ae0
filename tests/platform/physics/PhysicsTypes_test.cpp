#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files name the colliders and the character controller, and their fields, exactly so. A type left out of
// registerPhysicsTypes fails here rather than at a scene load.
TEST(PhysicsTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"BoxCollider", {"isTrigger", "isStatic", "center", "size"}, {}},
        {"CapsuleCollider", {"isTrigger", "isStatic", "center", "radius", "height", "direction"}, {}},
        {"CharacterController", {"radius", "height", "center", "stepOffset", "slopeLimit", "skinWidth"}, {}},
        {"MeshCollider", {"vertices", "triangles"}, {}},
        {"SphereCollider", {"isTrigger", "isStatic", "center", "radius"}, {}},
        {"TerrainCollider", {"samplesX", "samplesZ", "cellSize", "heights"}, {}},
    };
    TypeRegistry registry;
    registerPhysicsTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
