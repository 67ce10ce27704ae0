#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/ThirdInterstitialAd.h"
#include "platform/adsdk/ThirdNetworkComponent.h"

#include <memory>
#include <string>

namespace mallard {

// The third ad network's interstitial component. Needs the engine's ThirdAdSdk service; showOrVideo also uses
// the VideoAdSdk service when there is one.
class ThirdNetworkInterstitial : public ThirdNetworkComponent {
    MALLARD_COMPONENT(ThirdNetworkInterstitial)
public:
    std::string placementId; // the interstitial placement, a caller's setting

    // Drops the current interstitial and loads a new one for placementId. It loads again after each close.
    void load();
    // Set when an interstitial has loaded, cleared when one is shown.
    bool isLoaded() const { return loaded_; }
    // Shows the interstitial if the loaded flag is set, then clears the flag.
    void show();
    // The same, but with nothing loaded shows the video advert if the video SDK has one ready.
    void showOrVideo();
    ThirdInterstitialAd* ad() const { return ad_.get(); }

private:
    std::unique_ptr<ThirdInterstitialAd> ad_;
    Subscription loadedSub_;
    Subscription closedSub_;
    bool loaded_ = false;
};

} // namespace mallard
