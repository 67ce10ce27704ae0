#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdFormat.h"
#include "platform/adsdk/AdRequest.h"

#include <string>

namespace mallard {

// A full-screen advert of the main ad SDK: load, then show once. A shown advert stays on screen until the
// player closes it; onClosed comes then. Events come on the main thread; a listener may destroy this object.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual void load(const AdRequest& request) = 0;
    // Loaded and not yet shown.
    virtual bool isLoaded() const = 0;
    // Shows the loaded advert. False (and logged) when nothing is loaded.
    virtual bool show() = 0;
    // Drops the advert (taking it off the screen without a closed event). The destructor does the same.
    virtual void destroy() = 0;
    virtual const std::string& unitId() const = 0;

    AdEvent<> onLoaded;
    AdEvent<AdError> onFailedToLoad;
    AdEvent<> onOpened;
    AdEvent<> onClosed;
};

} // namespace mallard
