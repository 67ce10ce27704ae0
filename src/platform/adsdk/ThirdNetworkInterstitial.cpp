/*
 * Keeps one interstitial loaded for the component, replacing it after each close. Its own flag,
 * set by the loaded event, decides whether a show uses the interstitial or falls back to a video.
 */
#include "platform/adsdk/ThirdNetworkInterstitial.h"

#include "platform/adsdk/ThirdAdSdk.h"
#include "platform/adsdk/VideoAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(ThirdNetworkInterstitial,
                         {.fields = {field<&ThirdNetworkInterstitial::placementId>("placementId")},
                          .methods = {method<&ThirdNetworkInterstitial::load>("load"),
                                      method<&ThirdNetworkInterstitial::show>("show"),
                                      method<&ThirdNetworkInterstitial::showOrVideo>("showOrVideo")}});

void ThirdNetworkInterstitial::load() {
    ThirdAdSdk* network = networkToLoad(placementId);
    // A refused load returns before anything changes, so the current advert and its flag stay as
    // they were.
    if (!network) return;
    loaded_ = false;
    // Replacing the advert also ends the old subscriptions, so a late answer of the old one changes nothing.
    ad_ = network->createInterstitial(placementId);
    loadedSub_ = ad_->onLoaded.subscribe([this] { loaded_ = true; });
    closedSub_ = ad_->onClosed.subscribe([this] { load(); });
    ad_->load();
}

void ThirdNetworkInterstitial::show() {
    if (loaded_ && ad_) ad_->show();
    // Cleared whatever show returned, so another show does nothing until a new load has succeeded.
    loaded_ = false;
}

void ThirdNetworkInterstitial::showOrVideo() {
    // A loaded interstitial takes precedence, and the video service is then not even looked up.
    if (loaded_) return show();
    VideoAdSdk* video = engine().findService<VideoAdSdk>();
    if (!video) {
        Log::error(describe() + ": the engine has no VideoAdSdk service");
        return;
    }
    if (video->isReady()) video->show();
}

} // namespace mallard
