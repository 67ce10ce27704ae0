#include "platform/render/Sky.h"

#include <cmath>
#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(Sky, TurnsFromTheHorizonColourToTheZenithColourWithHeight) {
    Sky sky;
    sky.horizonColor = {1, 1, 1};
    sky.zenithColor = {0, 0, 1};
    sky.exponent = 1.0f;
    EXPECT_EQ(sky.colorToward({1, 0, 0}), glm::vec3(1, 1, 1));
    EXPECT_EQ(sky.colorToward({0, -1, 1}), glm::vec3(1, 1, 1)); // below the horizon too
    EXPECT_EQ(sky.colorToward({0, 1, 0}), glm::vec3(0, 0, 1));
    const glm::vec3 halfway = sky.colorToward({0, 1, std::sqrt(3.0f)}); // 30 degrees up: sin = 0.5
    EXPECT_NEAR(halfway.r, 0.5f, 1e-5f);
    sky.exponent = 0.0f; // pow(0, 0) is undefined in GLSL: kept above zero
    EXPECT_GT(sky.safeExponent(), 0.0f);
    EXPECT_EQ(sky.colorToward({1, 0, 0}), glm::vec3(1, 1, 1));
}

} // namespace
} // namespace mallard
