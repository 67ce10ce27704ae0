/*
 * Runs a table of frame-rate sequences through AutoQuality and checks the tier it ends on, for a
 * single stall, short dips, a lasting slowdown and a recovery.
 */
#include "app/shell/GraphicsTiers.h"

#include <gtest/gtest.h>
#include <vector>

namespace mallard {
namespace {

// Half-second frame-rate measurements and the tier "Auto" stands for after the last of them.
TEST(AutoQuality, GivesUpATierOnlyWhenTheFrameRateStaysLow) {
    struct Case {
        const char* what;
        std::vector<double> measurements;
        QualityTier after;
    };
    // Four low readings in a row, two seconds, cost the tier. In the row with 30, 40, 50 the
    // longest low run is three, so it stays Medium.
    const Case cases[] = {
        {"fast", {60, 60, 60, 60, 60, 60}, QualityTier::Medium},
        {"a scene loading: one stalled measurement", {60, 2, 60, 60}, QualityTier::Medium},
        {"shaders built on first use, repeatedly", {30, 40, 60, 30, 40, 60, 30, 40, 50, 60}, QualityTier::Medium},
        {"slow for two seconds", {50, 50, 50, 50}, QualityTier::Low},
        {"slow for one and a half", {50, 50, 50}, QualityTier::Medium},
        {"slow for good: Low is the floor", {50, 50, 50, 50, 50, 50, 50, 50, 50}, QualityTier::Low},
        {"fast again after dropping: it never climbs back", {50, 50, 50, 50, 120, 120, 120, 120}, QualityTier::Low},
    };
    for (const Case& c : cases) {
        // A new object per row, so no low run carries over.
        AutoQuality quality;
        EXPECT_EQ(quality.tier(), kAutoStartTier) << c.what;
        for (double framesPerSecond : c.measurements)
            quality.measured(framesPerSecond);
        EXPECT_EQ(quality.tier(), c.after) << c.what;
    }
}

} // namespace
} // namespace mallard
