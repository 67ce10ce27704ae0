/*
 * Rotates through the promoted games with a counter shared by all banners of the run. Starting a
 * banner shows the sprite at the counter and then advances it, so a tap has to look one entry
 * back.
 */
#include "ads/SuccessBanner.h"

#include "ads/StoreLink.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/UrlOpener.h"

#include <cassert>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(SuccessBanner, {.fields = {field<&SuccessBanner::BannerImage>("BannerImage").required(),
                                                    field<&SuccessBanner::BannerSprites>("BannerSprites"),
                                                    field<&SuccessBanner::Bannerurl>("Bannerurl")},
                                         .methods = {method<&SuccessBanner::BannerLink>("BannerLink")}});

void SuccessBanner::start() {
    // Wraps the rotation: with three sprites the counter reaches 3 after the last one and returns
    // to 0 here. A negative value turns huge in the cast and is reset as well.
    if (static_cast<size_t>(BannerNo) >= BannerSprites.size()) BannerNo = 0;
    // With no sprites the image keeps what it shows.
    if (BannerSprites.empty()) return;
    assert(BannerImage && "SuccessBanner.BannerImage is required");
    BannerImage->sprite = BannerSprites[static_cast<size_t>(BannerNo)];
    ++BannerNo;
}

void SuccessBanner::BannerLink() {
    // The counter is still 0 when no sprite has been shown, which gives -1.
    const int32_t shown = BannerNo - 1;
    if (shown < 0) {
        Log::warning(describe() + ": no promoted game has been shown in this run; the link opens nothing");
        return;
    }
    // The two lists are filled separately, so there may be fewer links than sprites.
    if (static_cast<size_t>(shown) >= Bannerurl.size()) {
        Log::warning(describe() + ": Bannerurl has no entry " + std::to_string(shown) + "; the link opens nothing");
        return;
    }
    engine().service<UrlOpener>().open(storePageLink(Bannerurl[static_cast<size_t>(shown)]));
}
