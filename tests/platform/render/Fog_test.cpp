/*
 * Checks fog amount against distance: zero up to the start, one from the end on, a straight line
 * between, and a hard step when both distances are equal.
 */
#include "platform/render/Fog.h"
#include "support/World.h"

namespace mallard {
namespace {

TEST(Fog, AmountRisesLinearlyBetweenStartAndEnd) {
    test::World w;
    auto& fog = w.add<Fog>("Fog");
    fog.startDistance = 10.0f;
    fog.endDistance = 30.0f;
    // At 20 the amount is (20 - 10) / (30 - 10) = 0.5; 0 and 500 check the clamping.
    const struct { float distance, amount; } cases[] = {{0, 0}, {10, 0}, {20, 0.5f}, {30, 1}, {500, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(fog.amountAt(c.distance), c.amount) << c.distance;
}

TEST(Fog, AnEmptyRangeIsAWallNotADivisionByZero) {
    test::World w;
    auto& fog = w.add<Fog>("Fog");
    fog.startDistance = fog.endDistance = 25.0f;
    EXPECT_EQ(fog.amountAt(24.9f), 0.0f);
    EXPECT_EQ(fog.amountAt(25.01f), 1.0f);
}

} // namespace
} // namespace mallard
