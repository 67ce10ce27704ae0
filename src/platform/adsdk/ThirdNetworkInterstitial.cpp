#include "platform/adsdk/ThirdNetworkInterstitial.h"

#include "platform/adsdk/ThirdAdSdk.h"
#include "platform/adsdk/VideoAdSdk.h"
#include "platform/core/Engine.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(ThirdNetworkInterstitial,
                         {.fields = {field<&ThirdNetworkInterstitial::placementId>("placementId")},
                          .methods = {method<&ThirdNetworkInterstitial::load>("load"),
                                      method<&ThirdNetworkInterstitial::show>("show"),
                                      method<&ThirdNetworkInterstitial::showOrVideo>("showOrVideo")}});

void ThirdNetworkInterstitial::onCreated() {
    if (ThirdAdSdk* network = sdk()) network->initialize();
}

void ThirdNetworkInterstitial::load() {
    ThirdAdSdk* network = sdk();
    if (!network) return;
    if (placementId.empty()) {
        Log::error("ThirdNetworkInterstitial on \"" + gameObject().name + "\": no placementId set, nothing loaded");
        return;
    }
    loaded_ = false;
    // Replacing the advert also ends the old subscriptions, so a late answer of the old one changes nothing.
    ad_ = network->createInterstitial(placementId);
    loadedSub_ = ad_->onLoaded.subscribe([this] { loaded_ = true; });
    closedSub_ = ad_->onClosed.subscribe([this] { load(); });
    ad_->load();
}

void ThirdNetworkInterstitial::show() {
    if (loaded_ && ad_) ad_->show();
    loaded_ = false;
}

void ThirdNetworkInterstitial::showOrVideo() {
    if (loaded_) return show();
    VideoAdSdk* video = engine().findService<VideoAdSdk>();
    if (!video) {
        Log::error("ThirdNetworkInterstitial on \"" + gameObject().name + "\": the engine has no VideoAdSdk service");
        return;
    }
    if (video->isReady()) video->show();
}

ThirdAdSdk* ThirdNetworkInterstitial::sdk() const {
    ThirdAdSdk* found = engine().findService<ThirdAdSdk>();
    if (!found)
        Log::error("ThirdNetworkInterstitial on \"" + gameObject().name + "\": the engine has no ThirdAdSdk service");
    return found;
}

} // namespace mallard
