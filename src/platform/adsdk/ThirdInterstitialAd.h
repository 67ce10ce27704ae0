#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdFormat.h"

#include <string>

namespace mallard {

// An interstitial of the third ad network: load, then show once; on screen until closed.
class ThirdInterstitialAd {
public:
    virtual ~ThirdInterstitialAd() = default;

    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // False (and logged) when nothing is loaded.
    virtual bool show() = 0;
    virtual void dispose() = 0;
    virtual const std::string& placementId() const = 0;

    AdEvent<> onLoaded;
    AdEvent<AdError> onFailedToLoad;
    AdEvent<> onClosed;
};

} // namespace mallard
