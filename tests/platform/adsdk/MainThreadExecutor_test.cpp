/*
 * Checks that work posted to the executor from any thread is queued and then run by the engine's
 * frame step, and that one drain takes only what was queued before it began.
 */
#include "platform/adsdk/MainThreadExecutor.h"

#include "support/World.h"

#include <gtest/gtest.h>
#include <thread>

namespace mallard {
namespace {

TEST(MainThreadExecutor, RunsWorkFromOtherThreadsAtTheStartOfTheNextFrameOnTheMainThread) {
    test::World w;
    auto& executor = w.engine().addService(std::make_unique<MainThreadExecutor>());
    const auto mainThread = std::this_thread::get_id();
    std::vector<int64_t> ranInFrame;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int k = 0; k < 50; ++k)
                executor.post([&] {
                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                    ranInFrame.push_back(w.engine().time().frameCount);
                });
        });
    // Joining before the step makes the count exact, 4 workers times 50 posts being 200.
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(executor.pending(), 200);
    EXPECT_TRUE(ranInFrame.empty()) << "nothing runs before a frame";
    w.step();
    ASSERT_EQ(ranInFrame.size(), 200u);
    EXPECT_EQ(ranInFrame.front(), 0) << "phase 1, before the frame's clock moves";
    EXPECT_EQ(executor.pending(), 0);
}

TEST(MainThreadExecutor, WorkHandedOverWhileDrainingWaitsForTheFrameAfter) {
    test::World w;
    auto& executor = w.engine().addService(std::make_unique<MainThreadExecutor>());
    std::vector<std::string> order;
    // The inner post happens while the queue is being drained, so it must neither block nor join
    // the same pass. Work that reposts itself would otherwise keep a frame from ending.
    executor.post([&] {
        order.push_back("first");
        executor.post([&] { order.push_back("second"); });
    });
    w.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    w.step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

} // namespace
} // namespace mallard
