#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdFormat.h"
#include "platform/adsdk/AdRequest.h"

#include <string>

namespace mallard {

// A banner of the main ad SDK. It appears by itself once loaded, unless it has been hidden; hide and show
// may come before the load completes. Events come on the main thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Takes the banner off the screen for good and drops its pending load. The destructor does the same.
    virtual void destroy() = 0;

    virtual bool isLoaded() const = 0;
    // Loaded, not hidden and not destroyed: on screen.
    virtual bool isVisible() const = 0;
    virtual const std::string& unitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;

    AdEvent<> onLoaded;
    AdEvent<AdError> onFailedToLoad;
};

} // namespace mallard
