#include "platform/adsdk/TestMainAdSdk.h"

#include "platform/adsdk/MainThreadExecutor.h"
#include "platform/adsdk/TestAdvert.h"
#include "platform/core/Engine.h"

#include <thread>

namespace mallard {

// ---- banners ----

class TestMainAdSdk::Banner final : public BannerView {
public:
    Banner(TestMainAdSdk& sdk, std::string unitId, AdSize size, AdPosition position)
        : sdk_(sdk), advert_(sdk, std::move(unitId), {onLoaded, onFailedToLoad}, {size, position}) {}

    void load(const AdRequest& /*request*/) override { advert_.load(sdk_.settings_.banner); }
    void show() override { advert_.setWanted(true); }
    void hide() override { advert_.setWanted(false); }
    void destroy() override { advert_.drop(); }

    bool isLoaded() const override { return advert_.isLoaded(); }
    bool isVisible() const override { return advert_.isOnScreen(); }
    const std::string& unitId() const override { return advert_.unitId(); }
    AdSize size() const override { return advert_.place().size; }
    AdPosition position() const override { return advert_.place().position; }

private:
    TestMainAdSdk& sdk_;
    TestAdvert advert_;
};

// ---- interstitials ----

class TestMainAdSdk::Interstitial final : public InterstitialAd {
public:
    Interstitial(TestMainAdSdk& sdk, std::string unitId)
        : sdk_(sdk), advert_(sdk, AdKind::Interstitial, std::move(unitId), {onLoaded, onFailedToLoad, &onClosed}) {}

    void load(const AdRequest& /*request*/) override { advert_.load(sdk_.settings_.interstitial); }
    bool isLoaded() const override { return advert_.isLoaded(); }
    bool show() override {
        if (!advert_.open()) return false;
        onOpened.emit(); // last: a listener may destroy this advert
        return true;
    }
    void destroy() override { advert_.drop(); }
    const std::string& unitId() const override { return advert_.unitId(); }

private:
    TestMainAdSdk& sdk_;
    TestAdvert advert_;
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
    after(initialized_ ? 0.0f : settings_.initDelaySeconds, [this] { completeInitialization(); });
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
    const auto report = [&callbacks] {
        for (const InitCallback& callback : callbacks)
            if (callback) callback(InitStatus{.ready = true});
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The browser build has no threads (starting one throws); the hand-over goes through the same queue.
    report();
#else
    std::thread sdkThread(report);
    sdkThread.join();
#endif
}

} // namespace mallard
