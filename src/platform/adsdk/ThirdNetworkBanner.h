#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/ThirdBannerView.h"
#include "platform/adsdk/ThirdNetworkComponent.h"

#include <memory>
#include <string>

namespace mallard {

// The third ad network's banner component. Needs the engine's ThirdAdSdk service.
class ThirdNetworkBanner : public ThirdNetworkComponent {
    MALLARD_COMPONENT(ThirdNetworkBanner)
public:
    std::string placementId; // the banner placement, a caller's setting

    // Disposes the old banner view, creates one for placementId in the network's standard 50-point size and
    // loads it; once loaded it shows at the top of the screen.
    void load();
    // Takes the banner view off the screen and drops it.
    void dispose();
    // The current banner view, or null.
    ThirdBannerView* view() const { return view_.get(); }

private:
    std::unique_ptr<ThirdBannerView> view_;
    Subscription loaded_;
};

} // namespace mallard
