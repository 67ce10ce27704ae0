/*
 * Adds the four advert components to the registry; a new one needs its own line here to be
 * registered.
 */
#include "ads/AdsTypes.h"

#include "ads/AdManager.h"
#include "ads/AdUnits.h"
#include "ads/SuccessBanner.h"
#include "ads/WatchVideo.h"

namespace mallard {

void registerAdsTypes(TypeRegistry& registry) {
    registry.add(AdManager::staticType());
    registry.add(AdUnits::staticType());
    registry.add(WatchVideo::staticType());
    registry.add(SuccessBanner::staticType());
}

} // namespace mallard
