#include "ads/AdManager.h"

#include "ads/AdUnits.h"
#include "platform/adsdk/TestAdNetworks.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/adsdk/ThirdNetworkInterstitial.h"
#include "platform/system/RecordingUrlOpener.h"
#include "support/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mallard;
using mallard::test::World;

// The unit ids as std::string, the form that bannerOnScreen() and the expected request list take.
const std::string kMainInterstitial(AdUnits::MAIN_INTERSTITIAL);
const std::string kMainBanner(AdUnits::MAIN_BANNER);
const std::string kSuccessBanner(AdUnits::MAIN_SUCCESS_BANNER);
const std::string kThirdInterstitial(AdUnits::THIRD_INTERSTITIAL);

// A load with this setting ends without an advert, which is how a test makes one step of a
// fallback chain not ready.
constexpr TestFill kNoFill{.mode = FillMode::NoFill};

// Full-screen adverts stay until the test closes them, so what a placement showed can be read afterwards.
TestAdSettings adSettings() {
    TestAdSettings settings;
    // The manager asks for a new interstitial on each close, so without an automatic close the
    // request counts stay exact as well.
    settings.screen.autoCloseSeconds = std::nullopt;
    return settings;
}

// The ad manager object as the menu scene carries it: the manager and the third network's two components.
void addAdComponents(SceneObject& object, bool withThirdNetwork = true) {
    object.addComponent<AdManager>();
    // The test for a missing third network stops here, with the manager alone on its object.
    if (!withThirdNetwork) return;
    object.addComponent<ThirdNetworkBanner>();
    object.addComponent<ThirdNetworkInterstitial>();
}

// The menu scene: the ad manager object and a canvas that does not survive the next load.
class MenuScene : public SceneSource {
public:
    bool hasScene(std::string_view name) const override { return name == "MainMenu"; }
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view) override {
        return std::make_unique<Build>(engine);
    }
    const SceneObject* templatePrototype(Engine&, std::string_view) override { return nullptr; }

private:
    // Does its whole work in the constructor, so step() has nothing left to do and progress() can
    // be constant. The list of roots is moved out, so it can be taken once.
    class Build : public SceneBuild {
    public:
        explicit Build(Engine& engine) {
            // Each build carries a manager of its own, so a second load of the menu brings the
            // duplicate that the lifetime test needs.
            auto manager = std::make_unique<SceneObject>(engine, "AdManager");
            addAdComponents(*manager);
            roots_.push_back(std::move(manager));
            roots_.push_back(std::make_unique<SceneObject>(engine, "MenuCanvas"));
        }
        bool step() override { return true; }
        float progress() const override { return 1.0f; }
        bool failed() const override { return false; }
        std::vector<std::unique_ptr<SceneObject>> takeRoots() override { return std::move(roots_); }

    private:
        std::vector<std::unique_ptr<SceneObject>> roots_;
    };
};

// The test world with the advert networks and a recording link opener installed. Both go in during
// construction, so they are there before a manager can be added. They need engine(), which the
// World base, built before the members, provides.
class AdsWorld : public World {
public:
    explicit AdsWorld(const TestAdSettings& settings = adSettings())
        : ads(installTestAdNetworks(engine(), settings)),
          urls(engine().addService(std::make_unique<RecordingUrlOpener>())) {}

    AdManager& addManager(bool withThirdNetwork = true) {
        // The local reference hides the inherited object() from its own initialiser on, so the
        // call needs this->.
        SceneObject& object = this->object("AdManager");
        addAdComponents(object, withThirdNetwork);
        return *object.getComponent<AdManager>();
    }
    // Long enough for every start-up and every load of the default settings to have been answered.
    void settle() { step(120); }

    int mainInterstitialRequests() const { return ads.main.requestCount(AdKind::Interstitial, kMainInterstitial); }
    // Interstitials and videos of all three networks (banners count as shows too, but are not placements).
    int fullScreenShows() const {
        return ads.main.showCount(AdKind::Interstitial) + ads.third.showCount(AdKind::Interstitial) +
               ads.video.showCount(AdKind::Video);
    }

    TestAdNetworks ads;
    RecordingUrlOpener& urls;
};

// Looks for the unit among the banners the screen lists. A loaded but hidden banner is not listed:
// the success banner is found only after LoadingBanner() has shown it.
bool bannerOnScreen(const AdScreen& screen, const std::string& unitId) {
    for (const ScreenBanner& banner : screen.banners())
        if (banner.unitId == unitId) return true;
    return false;
}

enum class Shown { Nothing, Main, Third, Video };

// Reads counters that run from the building of the world, so it answers for one placement per
// world. The limit of one show overall keeps an early return from hiding a second advert. The main
// and third networks are matched by unit id, so an interstitial shown under another id comes out
// as Nothing.
Shown whatWasShown(const AdsWorld& w) {
    EXPECT_LE(w.fullScreenShows(), 1);
    if (w.ads.main.showCount(AdKind::Interstitial, kMainInterstitial) == 1) return Shown::Main;
    if (w.ads.third.showCount(AdKind::Interstitial, kThirdInterstitial) == 1) return Shown::Third;
    if (w.ads.video.showCount(AdKind::Video) == 1) return Shown::Video;
    return Shown::Nothing;
}

// ---- start-up ----

TEST(AdManagerStartup, RequestsEveryAdvertAndStartsTheNetworks) {
    AdsWorld w;
    AdManager& m = w.addManager();
    w.settle();

    EXPECT_EQ(w.ads.video.gameId(), AdUnits::VIDEO_ADS_ID);
    // The interstitial once at start-up; then, once the main network has started, the top banner, the success
    // banner and the interstitial again, in that order (the second interstitial replaced the first).
    std::vector<std::pair<AdKind, std::string>> mainRequests;
    // Cut down to kind and unit id in the order of arrival, so the comparison checks the order as
    // well as the number of requests.
    for (const AdRecord& request : w.ads.main.requests())
        mainRequests.emplace_back(request.kind, request.unitId);
    EXPECT_EQ(mainRequests, (std::vector<std::pair<AdKind, std::string>>{{AdKind::Interstitial, kMainInterstitial},
                                                                         {AdKind::Banner, kMainBanner},
                                                                         {AdKind::Banner, kSuccessBanner},
                                                                         {AdKind::Interstitial, kMainInterstitial}}));
    EXPECT_EQ(w.ads.third.requestCount(AdKind::Interstitial, kThirdInterstitial), 1);
    EXPECT_TRUE(m.getComponent<ThirdNetworkInterstitial>()->isLoaded());

    ASSERT_TRUE(m.bannerView);
    EXPECT_EQ(m.bannerView->unitId(), kMainBanner);
    EXPECT_EQ(m.bannerView->size(), AdSize::smartBanner());
    EXPECT_EQ(m.bannerView->position(), AdPosition::Top);
    EXPECT_TRUE(m.bannerView->isVisible());

    ASSERT_TRUE(m.SuccessBanner);
    EXPECT_EQ(m.SuccessBanner->unitId(), kSuccessBanner);
    EXPECT_EQ(m.SuccessBanner->size(), AdSize::mediumRectangle());
    EXPECT_EQ(m.SuccessBanner->position(), AdPosition::TopLeft);
    // Loaded ahead of time but kept hidden, so that LoadingBanner() can put it on screen at once.
    EXPECT_TRUE(m.SuccessBanner->isLoaded());
    EXPECT_FALSE(m.SuccessBanner->isVisible());
    EXPECT_EQ(w.fullScreenShows(), 0);
}

// Stops at the frame in which the network first reports itself initialised, to look at the state
// between the completion callback and the frame that runs the queued work. settle() would run past
// that point.
TEST(AdManagerStartup, InitCompletionIsHandedToTheMainThreadForTheNextFrame) {
    AdsWorld w;
    AdManager& m = w.addManager();
    // The bound of 600 frames ends the loop if initialisation never completes, and the assertion
    // after it then stops the test.
    for (int frame = 0; frame < 600 && !w.ads.main.isInitialized(); ++frame)
        w.step();
    ASSERT_TRUE(w.ads.main.isInitialized());

    // The callback did no work of its own: the requests wait in the queue for the next frame.
    EXPECT_EQ(w.ads.executor.pending(), 1);
    EXPECT_FALSE(m.bannerView);
    EXPECT_FALSE(m.SuccessBanner);
    EXPECT_EQ(w.mainInterstitialRequests(), 1);

    w.step();
    EXPECT_EQ(w.ads.executor.pending(), 0);
    EXPECT_TRUE(m.bannerView);
    EXPECT_TRUE(m.SuccessBanner);
    EXPECT_EQ(w.mainInterstitialRequests(), 2);
}

// One frame lets the manager send its start-up interstitial request before it is destroyed. The
// network still finishes initialising, but that must set off nothing for the manager that is gone:
// no banner is requested and the interstitial count stays at 1.
TEST(AdManagerStartup, AManagerGoneBeforeInitCompletesRequestsNothing) {
    AdsWorld w;
    AdManager& m = w.addManager();
    w.step();
    w.engine().destroy(m.gameObject());
    w.settle();

    EXPECT_TRUE(w.ads.main.isInitialized());
    EXPECT_FALSE(AdManager::instance);
    EXPECT_EQ(w.ads.main.requestCount(AdKind::Banner), 0);
    EXPECT_EQ(w.mainInterstitialRequests(), 1);
    EXPECT_TRUE(w.ads.screen.banners().empty());
}

TEST(AdManagerStartup, MissingThirdNetworkComponentsAreReportedAndItsFallbacksSkipped) {
    TestAdSettings settings = adSettings();
    settings.main.interstitial = kNoFill;
    AdsWorld w(settings);
    AdManager& m = w.addManager(/*withThirdNetwork=*/false);
    w.settle();

    EXPECT_EQ(w.log().errors(),
              (std::vector<std::string>{
                  "AdManager on \"AdManager\" needs a ThirdNetworkBanner on its object; the third network's banner "
                  "stays off",
                  "AdManager on \"AdManager\" needs a ThirdNetworkInterstitial on its object; the third network's "
                  "interstitial stays off"}));
    m.Advertisement1(); // the third network's step is skipped, the video serves
    EXPECT_EQ(whatWasShown(w), Shown::Video);
}

// ---- placements ----

TEST(AdManagerPlacements, FallbackChainsShowTheFirstReadyAdvert) {
    // The rows are the eight combinations of readiness. Both chains try the main network first;
    // then Advertisement1 goes to the third network and the video, Advertisement2 to the video and
    // the third network. The row {false, true, true} tells them apart: Third for one, Video for
    // the other.
    const struct {
        bool main, third, video;
        Shown advertisement1, advertisement2;
    } cases[] = {
        {true, true, true, Shown::Main, Shown::Main},     {true, true, false, Shown::Main, Shown::Main},
        {true, false, true, Shown::Main, Shown::Main},    {true, false, false, Shown::Main, Shown::Main},
        {false, true, true, Shown::Third, Shown::Video},  {false, true, false, Shown::Third, Shown::Third},
        {false, false, true, Shown::Video, Shown::Video}, {false, false, false, Shown::Nothing, Shown::Nothing},
    };
    for (const auto& c : cases) {
        for (const bool second : {false, true}) {
            SCOPED_TRACE(testing::Message() << "main " << c.main << ", third " << c.third << ", video " << c.video
                                            << (second ? ": Advertisement2" : ": Advertisement1"));
            TestAdSettings settings = adSettings();
            if (!c.main) settings.main.interstitial = kNoFill;
            if (!c.third) settings.third.interstitial = kNoFill;
            if (!c.video) settings.video.video = kNoFill;
            // A new world for each case, because shown adverts and counters would otherwise carry
            // over into the next one.
            AdsWorld w(settings);
            AdManager& m = w.addManager();
            w.settle();

            // Goes through the lookup by name, so a placement that cannot be called that way fails
            // here too.
            ASSERT_TRUE(m.call(second ? "Advertisement2" : "Advertisement1"));
            EXPECT_EQ(whatWasShown(w), second ? c.advertisement2 : c.advertisement1);
            // A network that was passed over keeps its advert.
            if (whatWasShown(w) != Shown::Third) {
                EXPECT_EQ(m.getComponent<ThirdNetworkInterstitial>()->isLoaded(), c.third);
            }
        }
    }
}

TEST(AdManagerPlacements, InterstitialPlacementsShowOnlyTheMainInterstitial) {
    for (const char* placement : {"GameStart", "Home", "Restart", "MenuExit", "Pause"}) {
        for (const bool mainReady : {true, false}) {
            SCOPED_TRACE(testing::Message() << placement << (mainReady ? " with" : " without") << " a main advert");
            TestAdSettings settings = adSettings();
            if (!mainReady) settings.main.interstitial = kNoFill;
            AdsWorld w(settings);
            AdManager& m = w.addManager();
            w.settle();

            ASSERT_TRUE(m.call(placement));
            // Never a fallback, though the third network and the video are ready.
            EXPECT_EQ(whatWasShown(w), mainReady ? Shown::Main : Shown::Nothing);
            // An empty placement reports nothing, and a failed load is not retried: only a close asks again.
            w.settle();
            // The two are the request at start and the one after initialisation. In the ready case
            // the advert is still on screen, as nothing closes it, so no third request follows.
            EXPECT_EQ(w.mainInterstitialRequests(), 2);
            EXPECT_TRUE(w.log().texts().empty());
        }
    }
}

TEST(AdManagerPlacements, ClosingTheInterstitialLogsAndRequestsANewOne) {
    AdsWorld w;
    AdManager& m = w.addManager();
    w.settle();
    m.GameStart();
    ASSERT_TRUE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.screen.fullScreen()->unitId, kMainInterstitial);
    const int requestsBefore = w.mainInterstitialRequests();
    // Cleared after the show, so the message counted below was logged by the close.
    w.log().clear();

    ASSERT_TRUE(w.ads.screen.closeFullScreen());
    EXPECT_EQ(w.log().count("HandleAdOpened event received"), 1);
    // The new request goes out within the close itself, with no frame in between. Its answer does
    // need frames, hence the settle() before the next placement.
    EXPECT_EQ(w.mainInterstitialRequests(), requestsBefore + 1);

    // The fresh one serves the next placement.
    w.settle();
    m.Home();
    // Counted from the start of the world: one show for GameStart and one for Home.
    EXPECT_EQ(w.ads.main.showCount(AdKind::Interstitial, kMainInterstitial), 2);
}

TEST(AdManagerPlacements, BeforeInitCompletesTheStartupInterstitialServesAndIsNotReplacedOnScreen) {
    TestAdSettings settings = adSettings();
    // Initialisation takes 1 second and a load 0.1, so at 0.5 seconds the start-up interstitial is
    // ready while the network is still initialising.
    settings.main.initDelaySeconds = 1.0f;
    settings.main.interstitial.delaySeconds = 0.1f;
    AdsWorld w(settings);
    AdManager& m = w.addManager();

    w.step();
    m.GameStart(); // the start-up request has not been answered yet
    EXPECT_EQ(whatWasShown(w), Shown::Nothing);

    w.stepUntil(0.5);
    ASSERT_FALSE(w.ads.main.isInitialized());
    m.GameStart();
    EXPECT_EQ(whatWasShown(w), Shown::Main);

    // Start-up completes while the advert is on screen: it stays, and its close brings the next request.
    w.settle();
    ASSERT_TRUE(m.bannerView);
    // Still the first request alone: the banners now exist, so the queued start-up work has run,
    // but it asked for no second interstitial while one was on screen. The close then brings the
    // count to 2.
    EXPECT_EQ(w.mainInterstitialRequests(), 1);
    ASSERT_TRUE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.screen.fullScreen()->unitId, kMainInterstitial);
    w.ads.screen.closeFullScreen();
    EXPECT_EQ(w.mainInterstitialRequests(), 2);
}

// ---- banners ----

TEST(AdManagerBanners, LoadingBannerSwapsTheTopBannerForTheSuccessBanner) {
    AdsWorld w;
    AdManager& m = w.addManager();
    w.step();
    m.LoadingBanner(); // before start-up completes there are no banners to swap: skipped
    w.settle();
    EXPECT_TRUE(bannerOnScreen(w.ads.screen, kMainBanner));
    EXPECT_FALSE(bannerOnScreen(w.ads.screen, kSuccessBanner));

    // The swap is complete when the call returns; no frame passes before the two checks.
    ASSERT_TRUE(m.call("LoadingBanner"));
    EXPECT_FALSE(bannerOnScreen(w.ads.screen, kMainBanner));
    EXPECT_TRUE(bannerOnScreen(w.ads.screen, kSuccessBanner));
}

TEST(AdManagerBanners, ThirdNetworkBannerLoadsForItsPlacement) {
    AdsWorld w;
    AdManager& m = w.addManager();
    w.settle();
    EXPECT_FALSE(bannerOnScreen(w.ads.screen, std::string(AdUnits::THIRD_BANNER)));

    // After start-up this banner is not on screen. The component's own load() brings it there once
    // the network has answered.
    m.getComponent<ThirdNetworkBanner>()->load();
    w.settle();
    EXPECT_TRUE(bannerOnScreen(w.ads.screen, std::string(AdUnits::THIRD_BANNER)));
}

// ---- one manager for the whole run ----

TEST(AdManagerLifetime, ASecondMenuLoadKeepsTheFirstManagerAndItsBanners) {
    AdsWorld w;
    w.engine().setSceneSource(std::make_unique<MenuScene>());
    // This load is done when the call returns. The second one below goes through loadScene() and
    // gets its frames from settle().
    ASSERT_TRUE(w.engine().loadSceneNow("MainMenu"));
    w.settle();
    AdManager* first = AdManager::instance.get();
    ASSERT_TRUE(first);
    // The addresses are kept because a banner built anew would carry the same unit id and pass a
    // comparison by id.
    BannerView* topBanner = first->bannerView.get();
    BannerView* successBanner = first->SuccessBanner.get();
    const std::vector<ScreenBanner> bannersBefore = w.ads.screen.banners();
    // The top banner alone, since the success banner is loaded but hidden.
    ASSERT_EQ(bannersBefore.size(), 1u);

    ASSERT_TRUE(w.engine().loadScene("MainMenu"));
    w.settle();

    EXPECT_EQ(AdManager::instance.get(), first);
    EXPECT_EQ(first->bannerView.get(), topBanner);
    EXPECT_EQ(first->SuccessBanner.get(), successBanner);
    // Counts live components by type name, so a duplicate manager left in the scene would make the
    // count 2.
    auto live = w.engine().liveComponentsByType();
    EXPECT_EQ(live["AdManager"], 1);
    EXPECT_EQ(live["ThirdNetworkInterstitial"], 1);
    // The copy started nothing: no second set of banners or interstitials.
    EXPECT_EQ(w.ads.main.requestCount(AdKind::Banner), 2);
    EXPECT_EQ(w.mainInterstitialRequests(), 2);
    EXPECT_EQ(w.ads.third.requestCount(AdKind::Interstitial), 1);
    const std::vector<ScreenBanner> bannersAfter = w.ads.screen.banners();
    ASSERT_EQ(bannersAfter.size(), 1u);
    EXPECT_EQ(bannersAfter[0].unitId, bannersBefore[0].unitId);
    EXPECT_TRUE(w.log().errors().empty());
}

// ---- store links ----

TEST(AdManagerLinks, RateUsAndMoreGamesOpenExactlyTheirLinks) {
    // No frame is stepped before the calls, so the links must work without any advert having
    // started.
    AdsWorld w;
    AdManager& m = w.addManager();
    ASSERT_TRUE(m.call("RateUs"));
    ASSERT_TRUE(m.call("MoreGames"));
    EXPECT_EQ(w.urls.opened(), (std::vector<std::string>{"market://details?id=org.mallard.duckgame",
                                                         "market://search?q=pub:Mallard+Games"}));
}

} // namespace
