#include "platform/adsdk/AdSdkTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files and the game's buttons find the third network's components by these exact names. A type left out of
// registerAdSdkTypes fails here rather than at a scene load.
TEST(AdSdkTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"ThirdNetworkBanner", {"placementId"}, {"load", "dispose"}},
        {"ThirdNetworkInterstitial", {"placementId"}, {"load", "show", "showOrVideo"}},
    };
    TypeRegistry registry;
    registerAdSdkTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
