/*
 * Checks the video network, which looks after one default placement by itself. Start-up leads to a
 * request, a filled request to isReady, show to an advert on the shared AdScreen, and its close to
 * the next request. The tests therefore never ask for a load; they initialize, step frames and
 * show.
 */
#include "platform/adsdk/TestVideoAdSdk.h"

#include "platform/adsdk/AdWorld.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

using test::AdWorld;

struct VideoCase {
    const char* name;
    FillMode mode;
    bool ready;
};
void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoFill : public testing::TestWithParam<VideoCase> {};

TEST_P(VideoFill, TheDefaultPlacementIsReadyAfterStartUpAndTheDelayOnlyWhenFilled) {
    const VideoCase& c = GetParam();
    AdWorld w([&](TestAdSettings& s) { s.video = {0.5f, {c.mode, 1.0f}}; });
    VideoAdSdk& sdk = w.engine().service<VideoAdSdk>();
    sdk.initialize("1234567");
    // The two delays run one after the other: 30 frames of start-up, then 60 frames of loading, so
    // the video is ready at frame 90 and not at 89.
    w.step(AdWorld::frames(0.5f));
    EXPECT_TRUE(sdk.isInitialized());
    EXPECT_EQ(w.ads.video.requestCount(AdKind::Video), 1) << "the SDK loads by itself";
    w.step(AdWorld::frames(1.0f) - 1);
    EXPECT_FALSE(sdk.isReady());
    w.step();
    EXPECT_EQ(sdk.isReady(), c.ready);
    EXPECT_EQ(sdk.show(), c.ready);
    EXPECT_EQ(w.ads.video.showCount(AdKind::Video), c.ready ? 1 : 0);
    EXPECT_EQ(w.ads.video.gameId(), "1234567");
}

INSTANTIATE_TEST_SUITE_P(Modes, VideoFill,
                         testing::Values(VideoCase{"Fill", FillMode::Fill, true},
                                         VideoCase{"NoFill", FillMode::NoFill, false},
                                         VideoCase{"Failure", FillMode::Fail, false}),
                         [](const testing::TestParamInfo<VideoCase>& p) { return std::string(p.param.name); });

TEST(TestVideoAdSdk, AShownVideoStaysUntilClosedAndTheNextOneLoadsAfter) {
    AdWorld w([](TestAdSettings& s) {
        s.video = {0.0f, {FillMode::Fill, 0.5f}};
        s.screen.autoCloseSeconds = std::nullopt;
    });
    w.ads.video.initialize("1234567");
    w.step(AdWorld::frames(1.0f));
    ASSERT_TRUE(w.ads.video.show());
    EXPECT_FALSE(w.ads.video.isReady());
    EXPECT_FALSE(w.ads.video.show());
    w.step(AdWorld::frames(30.0f));
    ASSERT_TRUE(w.ads.screen.fullScreen());
    EXPECT_EQ(w.ads.screen.fullScreen()->kind, AdKind::Video);
    // Still 1 after 30 s on screen: the next video is not fetched while one is showing. The close
    // below makes the second request at once, without a step.
    EXPECT_EQ(w.ads.video.requestCount(AdKind::Video), 1);

    w.ads.screen.closeFullScreen();
    EXPECT_EQ(w.ads.video.requestCount(AdKind::Video), 2);
    w.step(AdWorld::frames(0.5f));
    EXPECT_TRUE(w.ads.video.isReady());
}

TEST(TestVideoAdSdk, StartingWithoutAGameIdIsRefused) {
    AdWorld w;
    w.ads.video.initialize("");
    // Five seconds of frames show that the refusal is final and that no start-up or request
    // follows it later.
    w.step(AdWorld::frames(5.0f));
    EXPECT_FALSE(w.ads.video.isInitialized());
    EXPECT_TRUE(w.log().contains("video ads test network: initialize refused: no game id"));
    EXPECT_TRUE(w.ads.video.requests().empty());
}

} // namespace
} // namespace mallard
