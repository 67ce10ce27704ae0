/*
 * Adds the third network's two component types, banner first, to the registry the caller passes
 * in.
 */
#include "platform/adsdk/AdSdkTypes.h"

#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/adsdk/ThirdNetworkInterstitial.h"

namespace mallard {

void registerAdSdkTypes(TypeRegistry& registry) {
    registry.add(ThirdNetworkBanner::staticType());
    registry.add(ThirdNetworkInterstitial::staticType());
}

} // namespace mallard
