/*
 * Checks that quitting through the Application service raises a flag to be read later, and that
 * two quit calls log a single line.
 */
#include "platform/system/Application.h"

#include "support/World.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(Application, QuitIsARequestTheRunnerReads) {
    test::World w;
    auto& app = w.engine().addService(std::make_unique<Application>());
    EXPECT_FALSE(app.isQuitRequested());
    w.engine().service<Application>().quit();
    app.quit();
    EXPECT_TRUE(app.isQuitRequested());
    EXPECT_EQ(w.log().count("application quit requested"), 1);
}

} // namespace
} // namespace mallard
