#include "platform/anim/AnimTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files name the animation components and their fields exactly so. A type left out of
// registerAnimTypes fails here rather than at a scene load.
TEST(AnimTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"Animator", {"states", "parameters", "transitions", "layerWeights", "speed"}, {}},
        {"ClipPlayer", {"clip", "clips", "playAutomatically"}, {}},
    };
    TypeRegistry registry;
    registerAnimTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
