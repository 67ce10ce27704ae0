#include "platform/adsdk/ThirdNetworkBanner.h"

#include "platform/adsdk/ThirdAdSdk.h"
#include "platform/core/Engine.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(ThirdNetworkBanner, {.fields = {field<&ThirdNetworkBanner::placementId>("placementId")},
                                              .methods = {method<&ThirdNetworkBanner::load>("load"),
                                                          method<&ThirdNetworkBanner::dispose>("dispose")}});

void ThirdNetworkBanner::onCreated() {
    if (ThirdAdSdk* network = sdk()) network->initialize();
}

void ThirdNetworkBanner::load() {
    dispose();
    ThirdAdSdk* network = sdk();
    if (!network) return;
    if (placementId.empty()) {
        Log::error("ThirdNetworkBanner on \"" + gameObject().name + "\": no placementId set, nothing loaded");
        return;
    }
    view_ = network->createBanner(placementId, AdSize::banner());
    loaded_ = view_->onLoaded.subscribe([this] { view_->show(AdPosition::Top); });
    view_->load();
}

void ThirdNetworkBanner::dispose() {
    loaded_.disconnect();
    if (view_) view_->dispose();
    view_.reset();
}

ThirdAdSdk* ThirdNetworkBanner::sdk() const {
    ThirdAdSdk* found = engine().findService<ThirdAdSdk>();
    if (!found) Log::error("ThirdNetworkBanner on \"" + gameObject().name + "\": the engine has no ThirdAdSdk service");
    return found;
}

} // namespace mallard
