/*
 * Keeps one banner view at a time for the component and shows it when its load succeeds.
 */
#include "platform/adsdk/ThirdNetworkBanner.h"

#include "platform/adsdk/ThirdAdSdk.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(ThirdNetworkBanner, {.fields = {field<&ThirdNetworkBanner::placementId>("placementId")},
                                              .methods = {method<&ThirdNetworkBanner::load>("load"),
                                                          method<&ThirdNetworkBanner::dispose>("dispose")}});

void ThirdNetworkBanner::load() {
    // Comes before the checks, so a refused load also leaves no old banner behind.
    dispose();
    ThirdAdSdk* network = networkToLoad(placementId);
    if (!network) return;
    view_ = network->createBanner(placementId, AdSize::banner());
    // Subscribed before load, so the answer cannot be missed.
    loaded_ = view_->onLoaded.subscribe([this] { view_->show(AdPosition::Top); });
    view_->load();
}

void ThirdNetworkBanner::dispose() {
    loaded_.disconnect();
    if (view_) view_->dispose();
    view_.reset();
}

} // namespace mallard
