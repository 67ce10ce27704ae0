#include "store_kill/GameProcess.h"

#include <gtest/gtest.h>

using namespace mallard::test;

namespace {

// A line the run was cut off in the middle of is no acknowledgement.
TEST(GameProcess, ReturnsWholeLinesOnlyAndTheirOrderAcrossBothStreams) {
    GameProcess shell({"/bin/sh", "-c", "echo one; echo two >&2; printf 'mallard: stored Level'"});
    ASSERT_TRUE(shell.started());
    const auto deadline = GameProcess::Clock::now() + std::chrono::seconds(30);
    EXPECT_EQ(shell.nextLine(deadline), "one");
    EXPECT_EQ(shell.nextLine(deadline), "two");
    EXPECT_EQ(shell.nextLine(deadline), std::nullopt);
    EXPECT_TRUE(shell.outputEnded());
    EXPECT_EQ(shell.wait(), 0);
}

} // namespace
