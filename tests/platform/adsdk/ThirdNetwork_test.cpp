/*
 * Checks the third test network at two levels: its own banner view, and the two components that
 * wrap its adverts on a scene object. The components initialize the network when created, show a
 * banner as soon as it loads, and request a new interstitial after a close. The bare view does
 * none of this, so its caller must initialize first and call show. The remaining tests cover the
 * fallback to the video network and a placement id left unset.
 */
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/adsdk/ThirdNetworkInterstitial.h"

#include "platform/adsdk/AdWorld.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

using test::AdWorld;

const std::string kBanner = "1111111111111111_2222222222222222";
const std::string kInterstitial = "3333333333333333_4444444444444444";

// The ad manager's object with the third network's two components.
struct ThirdWorld : AdWorld {
    // The AdWorld base installs the networks before this body runs, which the components depend on
    // because they initialize the third network as they are created. Setting the placement ids
    // afterwards is early enough, since they matter only at load.
    explicit ThirdWorld(const Configure& configure = {}) : AdWorld(configure) {
        SceneObject& manager = object("AdManager");
        banner = &manager.addComponent<ThirdNetworkBanner>();
        interstitial = &manager.addComponent<ThirdNetworkInterstitial>();
        banner->placementId = kBanner;
        interstitial->placementId = kInterstitial;
    }
    // Neither pointer owns its component; both come from references returned by addComponent.
    ThirdNetworkBanner* banner;
    ThirdNetworkInterstitial* interstitial;
};

TEST(ThirdNetwork, EachComponentInitializesTheNetworkWhenCreated) {
    ThirdWorld w;
    EXPECT_TRUE(w.ads.third.isInitialized());
    // Two components make two calls: the network counts a repeated initialize and stays
    // initialized.
    EXPECT_EQ(w.ads.third.initializeCount(), 2);
}

// The unnamed namespace keeps this type apart from the struct of the same name in the main
// network's tests, which has different fields.
struct FillCase {
    const char* name;
    FillMode mode;
    bool fills;
};
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ThirdFill : public testing::TestWithParam<FillCase> {};

TEST_P(ThirdFill, TheBannerShowsAtTheTopOnceLoadedOnlyWhenFilled) {
    const FillCase& c = GetParam();
    ThirdWorld w([&](TestAdSettings& s) { s.third.banner = {c.mode, 0.5f}; });
    w.banner->load();
    // The 0.5 s delay is 30 frames, so the screen must still be empty after 29.
    w.step(AdWorld::frames(0.5f) - 1);
    EXPECT_TRUE(w.ads.screen.banners().empty());
    w.step();
    const auto onScreen = w.ads.screen.banners();
    ASSERT_EQ(onScreen.size(), c.fills ? 1u : 0u);
    if (c.fills) {
        EXPECT_EQ(onScreen[0].unitId, kBanner);
        EXPECT_EQ(onScreen[0].position, AdPosition::Top);
        EXPECT_EQ(onScreen[0].size.height, 50);
    }
    // A request is counted whatever its answer, while a show is counted only when the banner
    // really appears.
    EXPECT_EQ(w.ads.third.requestCount(AdKind::Banner, kBanner), 1);
    EXPECT_EQ(w.ads.third.showCount(AdKind::Banner, kBanner), c.fills ? 1 : 0);
}

TEST_P(ThirdFill, TheInterstitialSetsItsLoadedFlagOnlyWhenFilled) {
    const FillCase& c = GetParam();
    ThirdWorld w([&](TestAdSettings& s) { s.third.interstitial = {c.mode, 0.5f}; });
    w.interstitial->load();
    w.step(AdWorld::frames(0.5f));
    EXPECT_EQ(w.interstitial->isLoaded(), c.fills);
    // Called in every mode on purpose: without a fill it must open nothing, and the loaded flag
    // must be false afterwards either way.
    w.interstitial->show();
    EXPECT_FALSE(w.interstitial->isLoaded()) << "show clears the flag";
    EXPECT_EQ(w.ads.screen.fullScreen().has_value(), c.fills);
    EXPECT_EQ(w.ads.third.showCount(AdKind::Interstitial, kInterstitial), c.fills ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ThirdFill,
                         testing::Values(FillCase{"Fill", FillMode::Fill, true},
                                         FillCase{"NoFill", FillMode::NoFill, false},
                                         FillCase{"Failure", FillMode::Fail, false}),
                         [](const testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST(ThirdNetwork, LoadingTheBannerAgainReplacesItAndDisposeTakesItOff) {
    ThirdWorld w;
    w.banner->load();
    w.step(AdWorld::frames(1.0f));
    // The old view goes before the new answer arrives, so the screen stays empty during the second
    // load and two banners never overlap.
    w.banner->load();
    EXPECT_TRUE(w.ads.screen.banners().empty()) << "the old view is disposed at once";
    w.step(AdWorld::frames(1.0f));
    EXPECT_EQ(w.ads.screen.banners().size(), 1u);
    w.banner->dispose();
    EXPECT_TRUE(w.ads.screen.banners().empty());
    EXPECT_EQ(w.banner->view(), nullptr);
    w.banner->dispose(); // nothing left to dispose: harmless
    EXPECT_EQ(w.ads.third.liveAdCount(), 0);
}

// The network's own banner view, without the components.
TEST(ThirdNetwork, ABannerViewLoadsOnlyOnceInitializedAndMovesWhenShownElsewhere) {
    AdWorld w;
    auto view = w.ads.third.createBanner(kBanner, AdSize::banner());
    // A plain AdWorld has no components, so nothing has initialized the network yet. The load is
    // refused with a log line and leaves no request behind; the same view can load once initialize
    // has been called.
    view->load();
    EXPECT_TRUE(w.ads.third.requests().empty());
    EXPECT_TRUE(w.log().contains("third ads test network: banner \"" + kBanner + "\" loaded before initialize"));
    w.ads.third.initialize();
    view->load();
    w.step(AdWorld::frames(1.0f));
    EXPECT_TRUE(view->isLoaded());
    EXPECT_FALSE(view->isVisible()) << "it waits for a show";
    view->show(AdPosition::Top);
    // A second show with another position moves the same banner: one entry stays on the screen,
    // while the show count goes to 2.
    view->show(AdPosition::BottomRight);
    const auto onScreen = w.ads.screen.banners();
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0].position, AdPosition::BottomRight);
    EXPECT_EQ(w.ads.third.showCount(AdKind::Banner, kBanner), 2) << "a move is a new appearance";
    view->dispose();
    EXPECT_TRUE(w.ads.screen.banners().empty());
}

TEST(ThirdNetwork, TheInterstitialReloadsAfterEachClose) {
    ThirdWorld w([](TestAdSettings& s) { s.screen.autoCloseSeconds = 2.0f; });
    w.interstitial->load();
    w.step(AdWorld::frames(1.0f));
    w.interstitial->show();
    // The advert closes by itself within these 120 frames, and the component answers with request
    // number 2. The live count of 1 at the end shows that the closed interstitial was released,
    // not kept beside its successor.
    w.step(AdWorld::frames(2.0f));
    EXPECT_FALSE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.third.requestCount(AdKind::Interstitial, kInterstitial), 2);
    w.step(AdWorld::frames(1.0f));
    EXPECT_TRUE(w.interstitial->isLoaded());
    EXPECT_EQ(w.ads.third.liveAdCount(), 1);
}

TEST(ThirdNetwork, ShowOrVideoFallsBackToAReadyVideoOnlyWhenNothingIsLoaded) {
    ThirdWorld w([](TestAdSettings& s) {
        // The video fills 0.1 s after its start-up while the interstitial never fills, so the
        // first advert to open can only be the fallback.
        s.video = {0.0f, {FillMode::Fill, 0.1f}};
        s.third.interstitial.mode = FillMode::NoFill;
        s.screen.autoCloseSeconds = 1.0f;
    });
    w.interstitial->showOrVideo(); // nothing loaded, no video yet: nothing
    EXPECT_FALSE(w.ads.screen.fullScreen());
    w.ads.video.initialize("7654321");
    w.step(AdWorld::frames(1.0f));
    w.interstitial->showOrVideo();
    ASSERT_TRUE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.screen.fullScreen()->kind, AdKind::Video);
    // Two seconds cover the one-second automatic close and the 0.1 s load that follows it, so the
    // screen is free and another video is ready for the second half.
    w.step(AdWorld::frames(2.0f));

    // The settings can be changed after installation, and the next load uses the new mode.
    w.ads.third.settings().interstitial.mode = FillMode::Fill;
    w.interstitial->load();
    w.step(AdWorld::frames(1.0f));
    ASSERT_TRUE(w.ads.video.isReady());
    w.interstitial->showOrVideo();
    ASSERT_TRUE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.screen.fullScreen()->kind, AdKind::Interstitial) << "a loaded interstitial comes first";
    // Still 1 from the fallback above: the ready video was left alone.
    EXPECT_EQ(w.ads.video.showCount(AdKind::Video), 1);
}

TEST(ThirdNetwork, APlacementLeftUnsetIsReported) {
    AdWorld w;
    // Added directly, not through ThirdWorld, so its placementId stays unset.
    auto& banner = w.add<ThirdNetworkBanner>("Ads");
    banner.load();
    EXPECT_TRUE(w.ads.third.requests().empty());
    EXPECT_TRUE(w.log().contains("ThirdNetworkBanner on \"Ads\": no placementId set, nothing loaded"));
}

} // namespace
} // namespace mallard
