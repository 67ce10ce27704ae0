#include "app/shell/FramePacer.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, ADriverThatWaitsForTheDisplayIsNeverHeldBack) {
    FramePacer pacer(kPeriod);
    double now = 0.0;
    // Two swaps return at once while the driver's queue fills, then every swap waits for the next refresh.
    for (const double interval : {0.001, 0.001, kPeriod, kPeriod, 2 * kPeriod, kPeriod}) {
        now += interval;
        EXPECT_EQ(pacer.waitAfterSwap(now), 0.0) << now;
    }
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(pacer.waitAfterSwap(now += kPeriod * 0.99), 0.0);
    EXPECT_FALSE(pacer.capping());
}

TEST(FramePacer, ADriverThatDoesNotWaitIsHeldToTheRefreshWithoutCatchingUpAfterASlowFrame) {
    FramePacer pacer(kPeriod);
    double now = 0.0;
    pacer.waitAfterSwap(now);
    for (int i = 0; i < FramePacer::kEarlyFramesToCap - 1; ++i)
        EXPECT_EQ(pacer.waitAfterSwap(now += 0.002), 0.0);
    EXPECT_FALSE(pacer.capping());
    now += 0.002;
    double wait = pacer.waitAfterSwap(now);
    EXPECT_TRUE(pacer.capping());
    EXPECT_NEAR(wait, kPeriod - 0.002, 1e-9);

    // Each later 2 ms frame waits out the rest of its period, counted from when the previous one was let go.
    now += wait + 0.002;
    EXPECT_NEAR(pacer.waitAfterSwap(now), kPeriod - 0.002, 1e-9);
    // A slow frame waits nothing, and the next period starts when it ended: no burst to make up for it.
    now += kPeriod - 0.002 + 0.050;
    EXPECT_EQ(pacer.waitAfterSwap(now), 0.0);
    now += 0.005;
    EXPECT_NEAR(pacer.waitAfterSwap(now), kPeriod - 0.005, 1e-9);
}

} // namespace
} // namespace mallard
