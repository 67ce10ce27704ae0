#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdFormat.h"

#include <string>

namespace mallard {

// A banner view of the third ad network. It stays off screen until shown, also once loaded.
class ThirdBannerView {
public:
    virtual ~ThirdBannerView() = default;

    virtual void load() = 0;
    virtual void show(AdPosition position) = 0;
    // Takes the banner off the screen for good. The destructor does the same.
    virtual void dispose() = 0;

    virtual bool isLoaded() const = 0;
    virtual bool isVisible() const = 0;
    virtual const std::string& placementId() const = 0;

    AdEvent<> onLoaded;
    AdEvent<AdError> onFailedToLoad;
};

} // namespace mallard
