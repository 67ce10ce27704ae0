#include "frontend/LoadingScript.h"

#include "ads/AdManager.h"
#include "ads/AdUnits.h"
#include "frontend/FrontEndWorld.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace mallard;
using mallard::test::FrontEndOptions;
using mallard::test::FrontEndWorld;

bool successBannerVisible() {
    AdManager* ads = AdManager::instance.get();
    return ads && ads->SuccessBanner && ads->SuccessBanner->isVisible();
}

bool topBannerVisible() {
    AdManager* ads = AdManager::instance.get();
    return ads && ads->bannerView && ads->bannerView->isVisible();
}

int thirdBannerRequests(FrontEndWorld& w) {
    return w.ads().third.requestCount(AdKind::Banner, AdUnits::THIRD_BANNER);
}

// The menu with its adverts loaded: the top banner shows, the success banner waits hidden.
void settleAdverts(FrontEndWorld& w) {
    w.stepUntil(2.0);
    ASSERT_TRUE(topBannerVisible());
    ASSERT_FALSE(successBannerVisible());
}

// The loading screen's bar at the end of every frame of the load before the level scene replaces it.
std::vector<float> recordBar(FrontEndWorld& w) {
    std::vector<float> fills;
    for (int i = 0; i < 600; ++i) {
        w.step();
        if (w.sceneName() != "Loading") break;
        fills.push_back(w.find("LoadingFiller").getComponent<Image>()->fillAmount());
    }
    return fills;
}

TEST(LoadingScreen, ShowsTheMediumRectangleWhileTheLevelLoadsThenHandsTheTopToTheThirdNetwork) {
    FrontEndWorld w;
    settleAdverts(w);
    const int thirdBefore = thirdBannerRequests(w);
    w.engine().loadScene("Loading");
    w.step(2);
    EXPECT_TRUE(successBannerVisible());
    EXPECT_FALSE(topBannerVisible());
    EXPECT_TRUE(w.stepUntilScene("MainScene"));
    EXPECT_FALSE(successBannerVisible());
    EXPECT_EQ(thirdBannerRequests(w), thirdBefore + 1);
}

TEST(LoadingScreen, TheBarFollowsTheProgressAfterOneSecondAndShowsFullFromNinetyPercent) {
    FrontEndWorld w({.backgroundSlices = 20}); // the progress climbs by 0.05 a frame
    w.engine().loadScene("Loading");
    w.step();
    const double screenStarts = w.now() + w.dt();
    w.stepUntil(screenStarts + LoadingScript::kLoadDelaySeconds - 0.05);
    EXPECT_EQ(w.loadCount("MainScene"), 0);
    const std::vector<float> fills = recordBar(w);
    ASSERT_EQ(w.sceneName(), "MainScene");
    ASSERT_EQ(w.loadCount("MainScene"), 1);

    // Each frame shows the progress of the slices built by the end of the frame before: 0.9 shows full on the
    // last frame drawn before the level (0.95 is set in the frame whose end completes the load).
    ASSERT_GE(fills.size(), 4u);
    EXPECT_EQ(std::vector<float>(fills.end() - 4, fills.end()), (std::vector<float>{0.75f, 0.8f, 0.85f, 1.0f}));
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_FALSE(w.log().contains("loading is complete"));
}

TEST(LoadingScreen, OnTheWayToTheLevelSelectionTheMediumRectangleStaysHiddenButTheThirdBannerIsRequested) {
    FrontEndWorld w;
    settleAdverts(w);
    w.stepUntil(18.5);
    const int thirdBefore = thirdBannerRequests(w);
    w.click("PlayButton");
    for (int i = 0; i < 300 && w.sceneName() != "LevelSelector"; ++i) {
        ASSERT_FALSE(successBannerVisible()) << "frame " << i;
        w.step();
    }
    ASSERT_EQ(w.sceneName(), "LevelSelector");
    EXPECT_FALSE(successBannerVisible());
    EXPECT_EQ(thirdBannerRequests(w), thirdBefore + 1);
}

TEST(LoadingScreen, ALoadThatEndsWithoutReplacingTheSceneLogsCompletionAndRemovesTheScreen) {
    FrontEndWorld w({.failedLoads = {"MainScene"}});
    w.engine().loadScene("Loading");
    w.step();
    ASSERT_EQ(w.sceneName(), "Loading");
    w.stepUntil(3.0);
    EXPECT_EQ(w.sceneName(), "Loading");
    const std::vector<std::string> lines = w.log().texts();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "scene \"MainScene\" was not loaded; the current scene stays");
    EXPECT_EQ(lines.back(), "loading is complete");
    EXPECT_THROW(w.find("LoadingScreen"), std::runtime_error);
}

TEST(LoadingScreen, ALoadSupersededByAnotherEndsTheScreenAndTheOtherSceneArrives) {
    FrontEndWorld w;
    w.engine().loadScene("Loading");
    w.step();
    w.stepUntil(1.1); // the level's load has started and not finished
    ASSERT_EQ(w.loadCount("MainScene"), 1);
    ASSERT_EQ(w.sceneName(), "Loading");
    w.engine().loadScene("MainMenu");
    w.step();
    EXPECT_EQ(w.sceneName(), "MainMenu");
    EXPECT_TRUE(w.log().contains("loading is complete"));
    w.step(30);
    EXPECT_EQ(w.sceneName(), "MainMenu");
}

} // namespace
