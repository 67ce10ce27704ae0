#include "platform/adsdk/TestMainAdSdk.h"

#include "platform/adsdk/AdScreen.h"
#include "platform/adsdk/MainThreadExecutor.h"
#include "platform/core/Engine.h"

#include <optional>
#include <thread>

namespace mallard {
// ---- banners ----

class TestMainAdSdk::Banner final : public BannerView {
public:
    Banner(TestMainAdSdk& sdk, std::string unitId, AdSize size, AdPosition position)
        : sdk_(sdk), id_(sdk.registerAd()), unitId_(std::move(unitId)), size_(size), position_(position) {}
    ~Banner() override {
        destroy();
        sdk_.unregisterAd(id_);
    }

    void load(const AdRequest& /*request*/) override {
        if (destroyed_) return sdk_.warn("banner \"" + unitId_ + "\" loaded after it was destroyed");
        sdk_.recordRequest(AdKind::Banner, unitId_);
        const TestFill fill = sdk_.settings_.banner;
        sdk_.after(fill.delaySeconds, id_, sdk_.nextGeneration(id_),
                   [this, outcome = loadOutcome(fill.mode, unitId_)] { answer(outcome); });
    }
    void show() override {
        hidden_ = false;
        refreshScreen();
    }
    void hide() override {
        hidden_ = true;
        refreshScreen();
    }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        loaded_ = false;
        sdk_.nextGeneration(id_); // drops a pending answer
        refreshScreen();
    }

    bool isLoaded() const override { return loaded_; }
    bool isVisible() const override { return screenToken_.has_value(); }
    const std::string& unitId() const override { return unitId_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

private:
    void answer(const std::optional<AdError>& error) {
        if (error) return onFailedToLoad.emit(*error);
        loaded_ = true;
        refreshScreen();
        onLoaded.emit();
    }

    // On screen exactly while loaded, not hidden and not destroyed; each appearance counts as a show.
    void refreshScreen() {
        const bool visible = loaded_ && !hidden_ && !destroyed_;
        if (visible && !screenToken_) {
            screenToken_ = sdk_.screen_.addBanner({sdk_.networkName(), unitId_, size_, position_});
            sdk_.recordShow(AdKind::Banner, unitId_);
        } else if (!visible && screenToken_) {
            sdk_.screen_.removeBanner(*screenToken_);
            screenToken_.reset();
        }
    }

    TestMainAdSdk& sdk_;
    AdId id_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    std::optional<AdScreen::Token> screenToken_;
};

// ---- interstitials ----

class TestMainAdSdk::Interstitial final : public InterstitialAd {
public:
    Interstitial(TestMainAdSdk& sdk, std::string unitId)
        : sdk_(sdk), id_(sdk.registerAd()), unitId_(std::move(unitId)) {}
    ~Interstitial() override {
        destroy();
        sdk_.unregisterAd(id_);
    }

    void load(const AdRequest& /*request*/) override {
        if (destroyed_) return sdk_.warn("interstitial \"" + unitId_ + "\" loaded after it was destroyed");
        sdk_.recordRequest(AdKind::Interstitial, unitId_);
        const TestFill fill = sdk_.settings_.interstitial;
        sdk_.after(fill.delaySeconds, id_, sdk_.nextGeneration(id_),
                   [this, outcome = loadOutcome(fill.mode, unitId_)] { answer(outcome); });
    }
    bool isLoaded() const override { return loaded_; }
    bool show() override {
        if (!loaded_) {
            sdk_.warn("interstitial \"" + unitId_ + "\" shown with nothing loaded");
            return false;
        }
        loaded_ = false;
        sdk_.recordShow(AdKind::Interstitial, unitId_);
        screenToken_ = sdk_.screen_.openFullScreen({sdk_.networkName(), AdKind::Interstitial, unitId_},
                                                   [this] { closedByPlayer(); });
        onOpened.emit(); // last: a listener may destroy this advert
        return true;
    }
    void destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        loaded_ = false;
        sdk_.nextGeneration(id_);
        if (screenToken_) sdk_.screen_.removeFullScreen(*screenToken_);
        screenToken_.reset();
    }
    const std::string& unitId() const override { return unitId_; }

private:
    void answer(const std::optional<AdError>& error) {
        if (error) return onFailedToLoad.emit(*error);
        loaded_ = true;
        onLoaded.emit();
    }
    void closedByPlayer() {
        screenToken_.reset();
        onClosed.emit(); // last: the usual listener destroys this advert and requests the next
    }

    TestMainAdSdk& sdk_;
    AdId id_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::optional<AdScreen::Token> screenToken_;
};

// ---- the SDK ----

TestMainAdSdk::TestMainAdSdk(Engine& engine, MainThreadExecutor& executor, AdScreen& screen,
                             TestMainAdSettings settings)
    : TestAdNetwork(engine, screen, "main ads"), executor_(executor), settings_(settings) {}

TestMainAdSdk::~TestMainAdSdk() = default;

void TestMainAdSdk::initialize(InitCallback onComplete) {
    initCallbacks_.push_back(std::move(onComplete));
    if (initializing_) return;
    initializing_ = true;
    // Called again once initialized: the new callback comes at the end of this frame.
    after(initialized_ ? 0.0f : settings_.initDelaySeconds, kNetwork, 0, [this] { completeInitialization(); });
}

void TestMainAdSdk::runOnMainThread(std::function<void()> action) {
    executor_.post(std::move(action));
}

std::unique_ptr<BannerView> TestMainAdSdk::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    return std::make_unique<Banner>(*this, unitId, size, position);
}

std::unique_ptr<InterstitialAd> TestMainAdSdk::createInterstitial(const std::string& unitId) {
    return std::make_unique<Interstitial>(*this, unitId);
}

void TestMainAdSdk::endFrame(Engine& engine) {
    advance(engine.time().unscaledDeltaTime);
}

// A real SDK reports from a thread of its own; so does this one. The frame waits for the thread, so the
// callback's hand-over lands in the queue at the same point of every run.
void TestMainAdSdk::completeInitialization() {
    initialized_ = true;
    initializing_ = false;
    std::vector<InitCallback> callbacks;
    callbacks.swap(initCallbacks_);
    std::thread sdkThread([&callbacks] {
        for (const InitCallback& callback : callbacks)
            if (callback) callback(InitStatus{.ready = true});
    });
    sdkThread.join();
}

} // namespace mallard
