#include "platform/adsdk/TestThirdAdSdk.h"

#include "platform/adsdk/AdScreen.h"
#include "platform/core/Engine.h"

#include <optional>

namespace mallard {

// ---- banner views ----

class TestThirdAdSdk::Banner final : public ThirdBannerView {
public:
    Banner(TestThirdAdSdk& sdk, std::string placementId, AdSize size)
        : sdk_(sdk), id_(sdk.registerAd()), placementId_(std::move(placementId)), size_(size) {}
    ~Banner() override {
        dispose();
        sdk_.unregisterAd(id_);
    }

    void load() override {
        if (disposed_) return sdk_.warn("banner \"" + placementId_ + "\" loaded after it was disposed");
        if (!sdk_.initialized_) return sdk_.warn("banner \"" + placementId_ + "\" loaded before initialize");
        sdk_.recordRequest(AdKind::Banner, placementId_);
        const TestFill fill = sdk_.settings_.banner;
        sdk_.after(fill.delaySeconds, id_, sdk_.nextGeneration(id_),
                   [this, outcome = loadOutcome(fill.mode, placementId_)] { answer(outcome); });
    }
    void show(AdPosition position) override {
        position_ = position;
        shown_ = true;
        if (screenToken_) sdk_.screen_.removeBanner(*screenToken_); // moved: appears at the new position
        screenToken_.reset();
        refreshScreen();
    }
    void dispose() override {
        if (disposed_) return;
        disposed_ = true;
        loaded_ = false;
        sdk_.nextGeneration(id_);
        refreshScreen();
    }

    bool isLoaded() const override { return loaded_; }
    bool isVisible() const override { return screenToken_.has_value(); }
    const std::string& placementId() const override { return placementId_; }

private:
    void answer(const std::optional<AdError>& error) {
        if (error) return onFailedToLoad.emit(*error);
        loaded_ = true;
        refreshScreen();
        onLoaded.emit();
    }
    // Unlike the main SDK's banners these wait for a show, also once loaded.
    void refreshScreen() {
        const bool visible = loaded_ && shown_ && !disposed_;
        if (visible && !screenToken_) {
            screenToken_ = sdk_.screen_.addBanner({sdk_.networkName(), placementId_, size_, position_});
            sdk_.recordShow(AdKind::Banner, placementId_);
        } else if (!visible && screenToken_) {
            sdk_.screen_.removeBanner(*screenToken_);
            screenToken_.reset();
        }
    }

    TestThirdAdSdk& sdk_;
    AdId id_;
    std::string placementId_;
    AdSize size_;
    AdPosition position_ = AdPosition::Top;
    bool loaded_ = false;
    bool shown_ = false;
    bool disposed_ = false;
    std::optional<AdScreen::Token> screenToken_;
};

// ---- interstitials ----

class TestThirdAdSdk::Interstitial final : public ThirdInterstitialAd {
public:
    Interstitial(TestThirdAdSdk& sdk, std::string placementId)
        : sdk_(sdk), id_(sdk.registerAd()), placementId_(std::move(placementId)) {}
    ~Interstitial() override {
        dispose();
        sdk_.unregisterAd(id_);
    }

    void load() override {
        if (disposed_) return sdk_.warn("interstitial \"" + placementId_ + "\" loaded after it was disposed");
        if (!sdk_.initialized_) return sdk_.warn("interstitial \"" + placementId_ + "\" loaded before initialize");
        sdk_.recordRequest(AdKind::Interstitial, placementId_);
        const TestFill fill = sdk_.settings_.interstitial;
        sdk_.after(fill.delaySeconds, id_, sdk_.nextGeneration(id_),
                   [this, outcome = loadOutcome(fill.mode, placementId_)] { answer(outcome); });
    }
    bool isLoaded() const override { return loaded_; }
    bool show() override {
        if (!loaded_) {
            sdk_.warn("interstitial \"" + placementId_ + "\" shown with nothing loaded");
            return false;
        }
        loaded_ = false;
        sdk_.recordShow(AdKind::Interstitial, placementId_);
        screenToken_ = sdk_.screen_.openFullScreen({sdk_.networkName(), AdKind::Interstitial, placementId_},
                                                   [this] { closedByPlayer(); });
        return true;
    }
    void dispose() override {
        if (disposed_) return;
        disposed_ = true;
        loaded_ = false;
        sdk_.nextGeneration(id_);
        if (screenToken_) sdk_.screen_.removeFullScreen(*screenToken_);
        screenToken_.reset();
    }
    const std::string& placementId() const override { return placementId_; }

private:
    void answer(const std::optional<AdError>& error) {
        if (error) return onFailedToLoad.emit(*error);
        loaded_ = true;
        onLoaded.emit();
    }
    void closedByPlayer() {
        screenToken_.reset();
        onClosed.emit(); // last: the component reloads, dropping this advert
    }

    TestThirdAdSdk& sdk_;
    AdId id_;
    std::string placementId_;
    bool loaded_ = false;
    bool disposed_ = false;
    std::optional<AdScreen::Token> screenToken_;
};

// ---- the SDK ----

TestThirdAdSdk::TestThirdAdSdk(Engine& engine, AdScreen& screen, TestThirdAdSettings settings)
    : TestAdNetwork(engine, screen, "third ads"), settings_(settings) {}

TestThirdAdSdk::~TestThirdAdSdk() = default;

void TestThirdAdSdk::initialize() {
    ++initializeCount_;
    initialized_ = true;
}

std::unique_ptr<ThirdBannerView> TestThirdAdSdk::createBanner(const std::string& placementId, AdSize size) {
    return std::make_unique<Banner>(*this, placementId, size);
}

std::unique_ptr<ThirdInterstitialAd> TestThirdAdSdk::createInterstitial(const std::string& placementId) {
    return std::make_unique<Interstitial>(*this, placementId);
}

void TestThirdAdSdk::endFrame(Engine& engine) {
    advance(engine.time().unscaledDeltaTime);
}

} // namespace mallard
