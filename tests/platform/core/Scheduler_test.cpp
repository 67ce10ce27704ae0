#include "support/Probe.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

TEST(Scheduler, DelayedCallsRunInDueThenRequestOrderAndEvenWhileDisabledOrInactive) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    Probe& b = world.probe("b");
    ASSERT_TRUE(b.invoke("Ping", 0.5f));
    ASSERT_TRUE(a.invoke("Ping", 0.5f));
    ASSERT_TRUE(a.invoke("Ping", 0.25f));
    a.setEnabled(false);
    b.gameObject().setActive(false);
    journal().clear();
    world.step(30);
    // 0.25 s is frame 15 and 0.5 s is frame 30, where b goes first because it asked first. No
    // updates appear, since a is disabled and b is inactive.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.Ping@15", "b.Ping@30", "a.Ping@30"}));
}

TEST(Scheduler, DelayedCallDueAtTwoSecondsRunsOnFrame120AtSixtyFramesPerSecond) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    a.invoke("Ping", 2.0f);
    journal().clear();
    world.step(120);
    EXPECT_EQ(journal().back(), "a.Ping@120");
}

TEST(Scheduler, DelayedCallsDieWithTheirObjectAndUnknownNamesAreErrors) {
    ProbeWorld world;
    Probe& doomed = world.probe("doomed");
    Probe& survivor = world.probe("survivor");
    // Both calls come due at frame 30, long after the destruction at the end of frame 1.
    doomed.invoke("Ping", 0.5f);
    survivor.invoke("Ping", 0.5f);
    world.engine().destroy(doomed.gameObject());
    EXPECT_FALSE(doomed.invoke("NoSuchMethod", 0.1f));
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{"Probe has no callable method named \"NoSuchMethod\""});
    journal().clear();
    world.step(40);
    auto pings = [](const std::string& label) {
        return std::count(journal().begin(), journal().end(), label + ".Ping@30");
    };
    EXPECT_EQ(pings("survivor"), 1);
    EXPECT_EQ(pings("doomed"), 0);
    // Confirms that doomed really was destroyed, which ties its missing Ping to the destruction.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "doomed.destroyed"), 1);
}

// A call named by member pointer goes under the registered name: the forms by name see it, and it sees them.
TEST(Scheduler, TypedCallsAreScheduledUnderTheRegisteredName) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    a.invoke<&Probe::Ping>(0.5f);
    a.invoke<&Probe::Add>(0.25f, 3);
    EXPECT_TRUE(a.isInvoking("Ping"));
    EXPECT_TRUE(a.isInvoking<&Probe::Add>());
    a.cancelInvoke("Ping");
    EXPECT_FALSE(a.isInvoking<&Probe::Ping>());
    a.invoke("Ping", 0.1f);
    a.cancelInvoke<&Probe::Ping>();
    journal().clear();
    world.step(60);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.Ping@6"), 0); // every Ping was cancelled
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.Ping@30"), 0);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

// A member the type does not register cannot be scheduled by name: a typed call of one is a programmer error.
TEST(SchedulerDeathTest, ATypedCallOfAnUnregisteredMethodStopsTheProgram) {
    const auto unregistered = [] {
        Engine engine;
        SceneObject& object = engine.createObject("a");
        object.addComponent<Probe>().invoke<&Probe::Waiter>(0.1f, 1.0f);
    };
    EXPECT_DEATH(unregistered(), "Probe does not register the method of a typed call .*Probe::Waiter");
}

TEST(Scheduler, CallByNameChecksTheArgument) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    EXPECT_TRUE(a.call("Add", int32_t{3}));
    // A mismatched argument must be refused before Add changes anything, hence the count of 3 and
    // the one logged error.
    EXPECT_FALSE(a.call("Add", std::string("x")));
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(world.log().errors().size(), 1u);
}

TEST(Scheduler, ZeroDelayCallRequestedFromADelayedCallRunsNextFrame) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    world.step();
    // Chain runs in the delayed-call phase of frame 2 and asks for Ping with zero delay: not in that same phase.
    a.invoke("Chain", 0.0f);
    journal().clear();
    world.step(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.update", "a.Chain@2", "a.update", "a.Ping@3"}));
}

TEST(Scheduler, TimeScaleZeroFreezesMotionCallsAndWaits) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    world.step();
    a.invoke("Ping", 0.1f);
    a.startRoutine(a.Waiter(0.1f));
    world.engine().setTimeScale(0.0f);
    journal().clear();
    // These are frames 2 to 101, with no scaled time passing. The 0.1 s delays still need six full
    // frames afterwards, 102 to 107.
    world.step(100);
    EXPECT_EQ(std::count_if(journal().begin(), journal().end(), [](auto& s) { return s != "a.update"; }), 0);
    EXPECT_EQ(world.engine().time().deltaTime, 0.0f);
    world.engine().setTimeScale(1.0f);
    world.step(6);
    EXPECT_NE(std::find(journal().begin(), journal().end(), "a.Ping@107"), journal().end());
    EXPECT_NE(std::find(journal().begin(), journal().end(), "a.wait-end@107"), journal().end());
}

TEST(Scheduler, WaitShorterThanAFrameTakesOneFrameAndNextFrameResumesEachFrame) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    // Probes get their label after being added, hence p.created and p.enabled ahead of the entries
    // for a. Even a wait of 0.001 s does not end until frame 1.
    a.startRoutine(a.Waiter(0.001f));
    a.startRoutine(a.Ticker());
    EXPECT_EQ(journal().back(), "a.tick@0"); // runs at once up to its first wait
    world.step(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p.created", "p.enabled", "a.wait-begin@0", "a.tick@0", "a.start",
                                                   "a.update", "a.wait-end@1", "a.tick@1", "a.update", "a.tick@2"}));
}

TEST(Scheduler, RoutinesStopForGoodWhenTheirObjectIsDeactivatedOrDestroyed) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    Probe& b = world.probe("b");
    a.startRoutine(a.Ticker());
    b.startRoutine(b.Ticker());
    world.step();
    a.gameObject().setActive(false);
    world.engine().destroy(b.gameObject());
    world.step();
    // Becoming active again does not resume the routine; it would have to be started anew.
    a.gameObject().setActive(true);
    journal().clear();
    world.step(3);
    EXPECT_EQ(std::count_if(journal().begin(), journal().end(), [](auto& s) { return s.find("tick") != s.npos; }), 0);
}

} // namespace
