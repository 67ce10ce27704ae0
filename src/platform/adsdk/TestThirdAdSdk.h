#pragma once

#include "platform/adsdk/TestAdNetwork.h"
#include "platform/adsdk/ThirdAdSdk.h"

namespace mallard {

class TestAdvert;

struct TestThirdAdSettings {
    TestFill banner;
    TestFill interstitial;
};

// The local test network behind the third ad network.
class TestThirdAdSdk final : public ThirdAdSdk, public TestAdNetwork {
public:
    TestThirdAdSdk(Engine& engine, AdScreen& screen, TestThirdAdSettings settings = {});
    ~TestThirdAdSdk() override;

    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    std::unique_ptr<ThirdBannerView> createBanner(const std::string& placementId, AdSize size) override;
    std::unique_ptr<ThirdInterstitialAd> createInterstitial(const std::string& placementId) override;

    EndSlot endSlot() const override { return EndSlot::AdNetworks; }
    void endFrame(Engine& engine) override;

    // Counts calls, not start-ups: two components that each initialize the network on creation
    // make it 2.
    int initializeCount() const { return initializeCount_; }
    TestThirdAdSettings& settings() { return settings_; }

private:
    // Nested so that the handles can reach the private settings and loadOnceInitialized.
    class Banner;
    class Interstitial;

    void loadOnceInitialized(TestAdvert& advert, const TestFill& fill);

    TestThirdAdSettings settings_;
    bool initialized_ = false;
    int initializeCount_ = 0;
};

} // namespace mallard
