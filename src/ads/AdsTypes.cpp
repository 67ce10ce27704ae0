#include "ads/AdsTypes.h"

#include "ads/AdManager.h"
#include "ads/AdUnits.h"

namespace mallard {

void registerAdsTypes(TypeRegistry& registry) {
    registry.add(AdManager::staticType());
    registry.add(AdUnits::staticType());
}

} // namespace mallard
