#include "platform/core/TypeRegistry.h"
#include "platform/creature/CreatureTypes.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files name the creature components and their fields exactly so. A type left out of
// registerCreatureTypes fails here rather than at a scene load.
TEST(CreatureTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"CreatureInputController", {"mainModel", "sprint", "walkSpeed", "sprintMultiplier"}, {}},
        {"CreatureMotor", {"turnSpeed"}, {}},
        {"CreatureWalker", {"gravity"}, {}},
        {"OrbitCamera",
         {"target", "distance", "targetHeight", "pitch", "yaw", "minPitch", "maxPitch", "dragDegrees",
          "followSharpness", "wallMargin", "dragAxisX", "dragAxisY"},
         {}},
    };
    TypeRegistry registry;
    registerCreatureTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
