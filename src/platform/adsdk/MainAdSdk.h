#pragma once

#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/core/Service.h"

#include <functional>
#include <memory>
#include <string>

namespace mallard {

// What the main ad SDK reports when its start-up completes.
struct InitStatus {
    bool ready = true;
};

// The main ad SDK: banners and interstitials by ad unit id. Unit ids are the caller's settings.
class MainAdSdk : public Service {
public:
    using InitCallback = std::function<void(const InitStatus&)>;

    // Starts the SDK. onComplete may be called on another thread: do no engine work there, hand it to
    // runOnMainThread.
    virtual void initialize(InitCallback onComplete) = 0;
    virtual bool isInitialized() const = 0;
    // Runs action on the engine's main thread at the start of the next frame. Safe from any thread.
    virtual void runOnMainThread(std::function<void()> action) = 0;

    virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
};

} // namespace mallard
