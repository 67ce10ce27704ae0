/*
 * Drives the main test network through simulated frames and checks what reaches its listeners, its
 * request and show records, and the shared AdScreen. A test sets delays and fill modes before the
 * networks are installed, asks for an advert, and often steps to one frame before the answer is
 * due and then over it, so an answer that is early or late by a single frame fails. The test owns
 * the advert object, while the screen holds only what is on display until it is closed, hidden,
 * destroyed or released.
 */
#include "platform/adsdk/TestMainAdSdk.h"

#include "platform/adsdk/AdWorld.h"

#include <gtest/gtest.h>
#include <thread>

namespace mallard {
namespace {

using test::AdWorld;

const std::string kBannerUnit = "test-unit/banner";
const std::string kInterstitialUnit = "test-unit/interstitial";

// The callback of start-up may come from another thread; what it hands to the main thread runs there, in
// the frame after.
TEST(TestMainAdSdk, InitCallbackFromAnotherThreadRunsItsActionOnTheMainThreadInTheNextFrame) {
    AdWorld w([](TestAdSettings& s) { s.main.initDelaySeconds = 0.25f; });
    const auto mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    // The value -1 means "not run yet". The frame counter starts at 0, so it cannot be mistaken
    // for a real frame.
    int64_t callbackFrame = -1, actionFrame = -1;
    std::thread::id actionThread;
    MainAdSdk& sdk = w.engine().service<MainAdSdk>();

    sdk.initialize([&](const InitStatus& status) {
        EXPECT_TRUE(status.ready);
        callbackThread = std::this_thread::get_id();
        callbackFrame = w.engine().time().frameCount; // read while the main thread waits for this one
        sdk.runOnMainThread([&] {
            actionThread = std::this_thread::get_id();
            actionFrame = w.engine().time().frameCount + 1; // phase 1 runs before the frame counter moves
        });
    });
    // A delay of 0.25 s is 15 frames: 0.25 * 60 + 0.5 = 15.5, cut to 15. Fourteen steps must leave
    // the network uninitialized and the fifteenth must start it.
    w.step(AdWorld::frames(0.25f) - 1);
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_EQ(callbackFrame, -1);
    w.step();
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(callbackFrame, AdWorld::frames(0.25f));
    EXPECT_NE(callbackThread, mainThread);
    EXPECT_EQ(actionFrame, -1) << "not in the frame the callback came";
    // The handed-over action waits for the next drain. It reads the counter at 15, before it
    // moves, and stores 15 + 1 = 16, one more than callbackFrame.
    w.step();
    EXPECT_EQ(actionThread, mainThread);
    EXPECT_EQ(actionFrame, callbackFrame + 1);
}

// A second initialize does not go through the start-up again, but its callback is still not made
// inside the call: calls stays at 1 until the next step has run. Callers can therefore rely on the
// callback coming later in both cases.
TEST(TestMainAdSdk, InitializingAgainCallsBackAgainAtTheEndOfThatFrame) {
    AdWorld w;
    int calls = 0;
    w.ads.main.initialize([&](const InitStatus&) { ++calls; });
    w.step(AdWorld::frames(1.0f));
    w.ads.main.initialize([&](const InitStatus&) { ++calls; });
    EXPECT_EQ(calls, 1);
    w.step();
    EXPECT_EQ(calls, 2);
}

// One fill mode with the outcome expected of it. The same rows drive the banner and the
// interstitial tests, so both formats must answer a mode alike. In each row error is empty exactly
// when loads is true.
struct FillCase {
    const char* name;
    FillMode mode;
    bool loads;
    std::optional<AdErrorCode> error;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

const FillCase kFillCases[] = {
    {"Fill", FillMode::Fill, true, std::nullopt},
    {"NoFill", FillMode::NoFill, false, AdErrorCode::NoFill},
    {"Failure", FillMode::Fail, false, AdErrorCode::NetworkError},
};

class MainSdkFill : public testing::TestWithParam<FillCase> {};

TEST_P(MainSdkFill, BannerAnswersAfterTheDelayAndAppearsByItselfOnlyWhenFilled) {
    const FillCase& c = GetParam();
    AdWorld w([&](TestAdSettings& s) { s.main.banner = {c.mode, 0.5f}; });
    auto banner = w.ads.main.createBanner(kBannerUnit, AdSize::smartBanner(), AdPosition::Top);
    int loaded = 0;
    std::optional<AdError> failed;
    Subscription onLoaded = banner->onLoaded.subscribe([&] { ++loaded; });
    Subscription onFailed = banner->onFailedToLoad.subscribe([&](const AdError& e) { failed = e; });
    banner->load(AdRequest::Builder().build());
    EXPECT_EQ(w.ads.main.requestCount(AdKind::Banner, kBannerUnit), 1);

    // The 0.5 s delay is 30 frames, so after 29 steps nothing may be loaded or on the screen yet.
    w.step(AdWorld::frames(0.5f) - 1);
    EXPECT_FALSE(banner->isLoaded());
    EXPECT_TRUE(w.ads.screen.banners().empty());
    w.step();
    EXPECT_EQ(banner->isLoaded(), c.loads);
    EXPECT_EQ(banner->isVisible(), c.loads);
    EXPECT_EQ(loaded, c.loads ? 1 : 0);
    EXPECT_EQ(failed.has_value(), c.error.has_value());
    // The codes are compared only when both exist. A mismatch in presence has already been
    // recorded just above, and reading an empty optional would be undefined behaviour.
    if (c.error && failed) {
        EXPECT_EQ(failed->code, *c.error);
    }
    const auto onScreen = w.ads.screen.banners();
    // An assertion that stops the test, because onScreen[0] below would read past the end of an
    // empty list.
    ASSERT_EQ(onScreen.size(), c.loads ? 1u : 0u);
    if (c.loads) {
        EXPECT_EQ(onScreen[0].unitId, kBannerUnit);
        EXPECT_EQ(onScreen[0].size, AdSize::smartBanner());
        EXPECT_EQ(onScreen[0].position, AdPosition::Top);
    }
    // No show call was made, yet the banner's own appearance after loading counts as one show.
    EXPECT_EQ(w.ads.main.showCount(AdKind::Banner), c.loads ? 1 : 0);
}

TEST_P(MainSdkFill, InterstitialIsLoadedOnlyWhenFilled) {
    const FillCase& c = GetParam();
    AdWorld w([&](TestAdSettings& s) { s.main.interstitial = {c.mode, 1.0f}; });
    auto ad = w.ads.main.createInterstitial(kInterstitialUnit);
    std::optional<AdError> failed;
    Subscription onFailed = ad->onFailedToLoad.subscribe([&](const AdError& e) { failed = e; });
    ad->load(AdRequest::Builder().build());
    w.step(AdWorld::frames(1.0f) - 1);
    EXPECT_FALSE(ad->isLoaded());
    w.step();
    EXPECT_EQ(ad->isLoaded(), c.loads);
    EXPECT_EQ(failed.has_value(), c.error.has_value());
    // Ten more seconds prove that the answer is final. A failed request is not repeated, which the
    // request count of 1 at the end confirms, and a loaded advert can still be shown.
    w.step(AdWorld::frames(10.0f));
    EXPECT_EQ(ad->isLoaded(), c.loads) << "no retry and no expiry";
    // The result of show tells whether the advert opened, so an unfilled one gives false and
    // leaves the screen empty.
    EXPECT_EQ(ad->show(), c.loads);
    EXPECT_EQ(w.ads.screen.fullScreen().has_value(), c.loads);
    EXPECT_EQ(w.ads.main.requestCount(AdKind::Interstitial, kInterstitialUnit), 1);
}

// The last argument names each instance after its case, so a failure reads "NoFill" and not an
// index. GoogleTest needs these names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Modes, MainSdkFill, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

// The success banner's pattern: load, then hide at once; it stays hidden until shown.
TEST(TestMainAdSdk, ABannerHiddenBeforeItLoadsStaysHiddenUntilShown) {
    AdWorld w;
    auto banner = w.ads.main.createBanner("mrec", AdSize::mediumRectangle(), AdPosition::TopLeft);
    banner->load(AdRequest::Builder().build());
    banner->hide();
    w.step(AdWorld::frames(2.0f));
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(w.ads.screen.banners().empty());
    banner->show();
    ASSERT_EQ(w.ads.screen.banners().size(), 1u);
    EXPECT_EQ(w.ads.screen.banners()[0].position, AdPosition::TopLeft);
    EXPECT_EQ(w.ads.screen.banners()[0].size, AdSize::mediumRectangle());
    // The banner is loaded by now, so hiding and showing needs no new request. Loading while
    // hidden counted no show, the first show made 1, and this one makes 2.
    banner->hide();
    banner->show();
    EXPECT_EQ(w.ads.main.showCount(AdKind::Banner, "mrec"), 2) << "each appearance is a show";
    // After destroy the object can still be called, but a later show leaves it hidden.
    banner->destroy();
    EXPECT_TRUE(w.ads.screen.banners().empty());
    banner->show();
    EXPECT_FALSE(banner->isVisible()) << "destroyed for good";
}

// Destroying between the request and its answer must silence the answer: two seconds later no
// listener has run. A load after that is logged and not counted, so the request count stays at 1.
TEST(TestMainAdSdk, DestroyingDropsAPendingLoad) {
    AdWorld w;
    auto ad = w.ads.main.createInterstitial(kInterstitialUnit);
    int loaded = 0;
    Subscription sub = ad->onLoaded.subscribe([&] { ++loaded; });
    ad->load(AdRequest::Builder().build());
    ad->destroy();
    w.step(AdWorld::frames(2.0f));
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->isLoaded());
    ad->load(AdRequest::Builder().build());
    EXPECT_EQ(w.ads.main.requestCount(AdKind::Interstitial), 1) << "destroyed for good";
    EXPECT_TRUE(w.log().contains("main ads test network: interstitial \"" + kInterstitialUnit +
                                 "\" loaded after it was dropped"));
    ad.reset();
    EXPECT_EQ(w.ads.main.liveAdCount(), 0);
}

// A bad id is reported through onFailedToLoad, not by the load call itself, so a caller handles it
// on the same path as an advert that did not fill.
TEST(TestMainAdSdk, AnEmptyUnitIdIsAnInvalidRequest) {
    AdWorld w;
    auto banner = w.ads.main.createBanner("", AdSize::banner(), AdPosition::Bottom);
    std::optional<AdError> failed;
    Subscription sub = banner->onFailedToLoad.subscribe([&](const AdError& e) { failed = e; });
    banner->load(AdRequest::Builder().build());
    w.step(AdWorld::frames(1.0f));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, AdErrorCode::InvalidRequest);
}

// A shown interstitial stays until it is closed; the closed listener may replace the advert at once, as the
// ad manager does.
TEST(TestMainAdSdk, AShownInterstitialStaysUntilClosedThenReportsTheClose) {
    // With no automatic close, only closeFullScreen can end the advert, which is what the 60 s
    // wait further down relies on.
    AdWorld w([](TestAdSettings& s) { s.screen.autoCloseSeconds = std::nullopt; });
    std::unique_ptr<InterstitialAd> ad;
    Subscription closedSub;
    int closed = 0;
    // A std::function, because the body has to name itself to ask for the next advert. It captures
    // the locals by reference, so all of them must outlive any close that can call it.
    std::function<void()> request = [&] {
        ad = w.ads.main.createInterstitial(kInterstitialUnit);
        // When this runs from inside the listener, it replaces the subscription whose callback is
        // still executing, just after the old advert was destroyed by the assignment to ad.
        // Raising onClosed must therefore not touch the advert or its listener list once the
        // listener returns.
        closedSub = ad->onClosed.subscribe([&] {
            ++closed;
            request(); // destroys the advert whose event this is
        });
        ad->load(AdRequest::Builder().build());
    };
    request();
    w.step(AdWorld::frames(1.0f));
    ASSERT_TRUE(ad->show());
    EXPECT_FALSE(ad->isLoaded()) << "shown once";
    // The first show used up the loaded advert, so a second one is refused and logged even though
    // the advert is still on screen.
    EXPECT_FALSE(ad->show());
    EXPECT_TRUE(w.log().contains("main ads test network: interstitial \"" + kInterstitialUnit +
                                 "\" shown with nothing loaded"));
    w.step(AdWorld::frames(60.0f));
    ASSERT_TRUE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.screen.fullScreen()->kind, AdKind::Interstitial);
    EXPECT_EQ(closed, 0);

    EXPECT_TRUE(w.ads.screen.closeFullScreen()); // the shell's close button
    // The close is reported inside closeFullScreen itself: the listener has run and the
    // replacement has been requested before another frame is stepped.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.main.requestCount(AdKind::Interstitial), 2) << "a new one loads after the close";
    w.step(AdWorld::frames(1.0f));
    EXPECT_TRUE(ad->isLoaded());
    // Assigning the replacement to ad released the closed advert, so only the new one is counted.
    EXPECT_EQ(w.ads.main.liveAdCount(), 1);
}

// Loaded again while still on screen, an interstitial is not opened a second time: the screen would keep a
// copy that nothing takes off once the advert is gone.
TEST(TestMainAdSdk, AnInterstitialLoadedAgainWhileOnScreenIsNotShownTwice) {
    AdWorld w([](TestAdSettings& s) { s.screen.autoCloseSeconds = std::nullopt; });
    auto ad = w.ads.main.createInterstitial(kInterstitialUnit);
    int closed = 0;
    Subscription sub = ad->onClosed.subscribe([&] { ++closed; });
    ad->load(AdRequest::Builder().build());
    w.step(AdWorld::frames(1.0f));
    ASSERT_TRUE(ad->show());
    // Loading is allowed while the advert is on screen. Only the show that follows is refused, and
    // the refusal does not use up the new load.
    ad->load(AdRequest::Builder().build());
    w.step(AdWorld::frames(1.0f));
    ASSERT_TRUE(ad->isLoaded());
    EXPECT_FALSE(ad->show());
    EXPECT_TRUE(
        w.log().contains("main ads test network: interstitial \"" + kInterstitialUnit + "\" shown while on screen"));

    EXPECT_TRUE(w.ads.screen.closeFullScreen());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.ads.screen.fullScreen()) << "it was on screen once";
    EXPECT_TRUE(ad->show()) << "the second load is kept for after the close";
    ad.reset();
    EXPECT_FALSE(w.ads.screen.fullScreen()) << "a released advert leaves the screen";
}

TEST(TestMainAdSdk, HeadlessRunsCloseAFullScreenAdvertAfterTheSetTime) {
    AdWorld w([](TestAdSettings& s) { s.screen.autoCloseSeconds = 3.0f; });
    auto ad = w.ads.main.createInterstitial(kInterstitialUnit);
    int closed = 0;
    Subscription sub = ad->onClosed.subscribe([&] { ++closed; });
    ad->load(AdRequest::Builder().build());
    w.step(AdWorld::frames(1.0f));
    ad->show();
    w.engine().setTimeScale(0.0f); // a paused game still sees the advert close
    // Three seconds are 180 frames: 179 steps leave the advert open and the next one closes it.
    // The count must run on unscaled time, since scaled time stands still here and would never get
    // there.
    w.step(AdWorld::frames(3.0f) - 1);
    EXPECT_EQ(closed, 0);
    w.step();
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(w.ads.main.shows().size(), 1u);
    EXPECT_EQ(w.ads.main.shows()[0].unitId, kInterstitialUnit);
}

} // namespace
} // namespace mallard
