#pragma once

#include "platform/adsdk/MainAdSdk.h"
#include "platform/adsdk/TestAdNetwork.h"

#include <vector>

namespace mallard {

class MainThreadExecutor;

struct TestMainAdSettings {
    float initDelaySeconds = 0.2f; // unscaled seconds until start-up completes
    TestFill banner;
    TestFill interstitial;
};

// The local test network behind the main ad SDK. Its start-up completion is called on a thread of its own
// (as a real SDK may do), joined before the frame goes on, so runs stay deterministic.
class TestMainAdSdk final : public MainAdSdk, public TestAdNetwork {
public:
    TestMainAdSdk(Engine& engine, MainThreadExecutor& executor, AdScreen& screen, TestMainAdSettings settings = {});
    ~TestMainAdSdk() override;

    void initialize(InitCallback onComplete) override;
    bool isInitialized() const override { return initialized_; }
    void runOnMainThread(std::function<void()> action) override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;

    EndSlot endSlot() const override { return EndSlot::AdNetworks; }
    void endFrame(Engine& engine) override;

    // Changes take effect from the next load.
    TestMainAdSettings& settings() { return settings_; }

private:
    class Banner;
    class Interstitial;

    void completeInitialization();

    MainThreadExecutor& executor_;
    TestMainAdSettings settings_;
    bool initialized_ = false;
    bool initializing_ = false;
    double initRemaining_ = 0.0;
    std::vector<InitCallback> initCallbacks_;
};

} // namespace mallard
