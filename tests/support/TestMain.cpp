#include "platform/core/Object.h"

#include <gtest/gtest.h>

namespace {

// Fails a test that leaves scene objects or components alive once it is over: its worlds are gone by then (the
// fixture is destroyed before the test ends), so anything still counted has leaked out of them.
class LiveObjectCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { before_ = mallard::Object::liveCount(); }
    void OnTestEnd(const testing::TestInfo&) override {
        const int left = mallard::Object::liveCount() - before_;
        if (left != 0) ADD_FAILURE() << left << " scene objects or components outlived the test's worlds";
    }

    int before_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // After the printer: end events go to the listeners last to first, so a test this check fails prints as failed.
    testing::UnitTest::GetInstance()->listeners().Append(new LiveObjectCheck);
    return RUN_ALL_TESTS();
}
