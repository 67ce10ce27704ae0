#include "ads/AdsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files, buttons and delayed calls find the ad components by these exact names, fields in declaration order. A
// type left out of registerAdsTypes fails here rather than at a scene load.
TEST(AdsTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"AdManager",
         {},
         {"GameStart", "Home", "Restart", "MenuExit", "Pause", "Advertisement1", "Advertisement2", "LoadingBanner",
          "RateUs", "MoreGames"}},
        {"AdUnits", {}, {}},
        {"SuccessBanner", {"BannerImage", "BannerSprites", "Bannerurl"}, {"BannerLink"}},
        {"WatchVideo", {"CoinsText", "NotAvailPopup"}, {"watchvideo", "ifvideowatched", "ifvideonotwatched"}},
    };
    TypeRegistry registry;
    registerAdsTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
