/*
 * Checks that full-screen adverts stack, that the newest open one is the one reported, and that
 * time on top, not time since opening, decides when each closes.
 */
#include "platform/adsdk/AdScreen.h"

#include "support/World.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(AdScreen, FullScreenAdvertsStackAndCloseFromTheTop) {
    test::World w;
    auto& screen = w.engine().addService(std::make_unique<AdScreen>(AdScreenSettings{.autoCloseSeconds = 1.0f}));
    std::vector<std::string> closed;
    screen.openFullScreen({"main ads", AdKind::Interstitial, "a"}, [&] { closed.push_back("a"); });
    const AdScreen::Token b = screen.openFullScreen({"video ads", AdKind::Video, "b"}, [&] { closed.push_back("b"); });
    screen.openFullScreen({"third ads", AdKind::Interstitial, "c"}, [&] { closed.push_back("c"); });
    screen.removeFullScreen(b); // dropped by its network: no close is reported
    EXPECT_EQ(screen.fullScreen()->unitId, "c");
    // Sixty steps make up the one second of autoCloseSeconds. Only c closes; a has not aged while
    // covered, so 59 more steps still leave it open.
    w.step(60);
    EXPECT_EQ(closed, (std::vector<std::string>{"c"}));
    EXPECT_EQ(screen.fullScreen()->unitId, "a");
    w.step(59);
    EXPECT_TRUE(screen.fullScreen()) << "each one gets its full time on top";
    w.step();
    EXPECT_EQ(closed, (std::vector<std::string>{"c", "a"}));
    EXPECT_FALSE(screen.closeFullScreen());
}

} // namespace
} // namespace mallard
