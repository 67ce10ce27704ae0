#include "platform/render/WaterSurface.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(WaterSurface, WavesStayWithinTheirHeightMoveWithTimeAndRepeat) {
    WaterSurface water;
    water.waveHeight = 0.1f;
    float highest = 0.0f;
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        const glm::vec2 p(static_cast<float>(i) * 0.37f, static_cast<float>(i) * -0.21f);
        const float now = water.heightAt(p, 1.0), later = water.heightAt(p, 1.5);
        highest = std::max({highest, std::abs(now), std::abs(later)});
        moved = moved || std::abs(now - later) > 1e-3f;
    }
    EXPECT_LE(highest, 0.1f + 1e-6f);
    EXPECT_GT(highest, 0.03f);
    EXPECT_TRUE(moved);
    // After hours of play the shader's time is wrapped to the period: the same surface, not a drifted one.
    const double period = glm::two_pi<double>() / static_cast<double>(water.shaderWaves().z);
    EXPECT_NEAR(water.heightAt({1.3f, 2.1f}, 2.0 + 4000.0 * period), water.heightAt({1.3f, 2.1f}, 2.0), 1e-4f);
    EXPECT_LT(water.wrappedTime(1e6), period);
}

} // namespace
} // namespace mallard
