/*
 * Implements the third ad network's banner and interstitial handles on top of the shared test
 * network. Each handle owns a TestAdvert that keeps its state and raises the handle's events, so
 * the handle mostly translates calls. Loads pass through the SDK's initialization check, while
 * shows and disposal go straight to the advert. Time for the network advances in endFrame. The
 * handles keep references to the SDK, so it must outlive them.
 */
#include "platform/adsdk/TestThirdAdSdk.h"

#include "platform/adsdk/TestAdvert.h"
#include "platform/core/Engine.h"

namespace mallard {

// ---- banner views ----

// Unlike the main SDK's banners these wait for a show, also once loaded.
class TestThirdAdSdk::Banner final : public ThirdBannerView {
public:
    // The events passed to advert_ are base class members: they exist before it is built and
    // outlive it. The position stays at the default Top until show gives another.
    Banner(TestThirdAdSdk& sdk, std::string placementId, AdSize size)
        : sdk_(sdk),
          advert_(sdk, std::move(placementId), {onLoaded, onFailedToLoad}, {.size = size, .showsWhenLoaded = false}) {}

    void load() override { sdk_.loadOnceInitialized(advert_, sdk_.settings_.banner); }
    // A show before the load has finished is remembered, and the banner then appears once loaded.
    void show(AdPosition position) override { advert_.showAt(position); }
    void dispose() override { advert_.drop(); }

    bool isLoaded() const override { return advert_.isLoaded(); }
    bool isVisible() const override { return advert_.isOnScreen(); }
    const std::string& placementId() const override { return advert_.unitId(); }

private:
    TestThirdAdSdk& sdk_;
    TestAdvert advert_;
};

// ---- interstitials ----

class TestThirdAdSdk::Interstitial final : public ThirdInterstitialAd {
public:
    Interstitial(TestThirdAdSdk& sdk, std::string placementId)
        : sdk_(sdk), advert_(sdk, AdKind::Interstitial, std::move(placementId), {onLoaded, onFailedToLoad, &onClosed}) {
    }

    void load() override { sdk_.loadOnceInitialized(advert_, sdk_.settings_.interstitial); }
    bool isLoaded() const override { return advert_.isLoaded(); }
    // A successful show uses up the load, so showing again takes another load first.
    bool show() override { return advert_.open(); }
    void dispose() override { advert_.drop(); }
    const std::string& placementId() const override { return advert_.unitId(); }

private:
    TestThirdAdSdk& sdk_;
    TestAdvert advert_;
};

// ---- the SDK ----

TestThirdAdSdk::TestThirdAdSdk(Engine& engine, AdScreen& screen, TestThirdAdSettings settings)
    : TestAdNetwork(engine, screen, "third ads"), settings_(settings) {}

TestThirdAdSdk::~TestThirdAdSdk() = default;

void TestThirdAdSdk::initialize() {
    // Every call is counted, repeats included, while the flag takes effect at once: a load later
    // in the same frame is accepted.
    ++initializeCount_;
    initialized_ = true;
}

std::unique_ptr<ThirdBannerView> TestThirdAdSdk::createBanner(const std::string& placementId, AdSize size) {
    return std::make_unique<Banner>(*this, placementId, size);
}

std::unique_ptr<ThirdInterstitialAd> TestThirdAdSdk::createInterstitial(const std::string& placementId) {
    return std::make_unique<Interstitial>(*this, placementId);
}

// The network answers no load before it has been initialized.
void TestThirdAdSdk::loadOnceInitialized(TestAdvert& advert, const TestFill& fill) {
    // The early load is dropped, not queued: neither event fires for it, and a later initialize
    // does not replay it.
    if (!initialized_) return warn(advert.describe() + " loaded before initialize");
    advert.load(fill);
}

void TestThirdAdSdk::endFrame(Engine& engine) {
    // Unscaled time, so answers still arrive while the game's time scale is zero.
    advance(engine.time().unscaledDeltaTime);
}

} // namespace mallard
