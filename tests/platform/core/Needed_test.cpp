#include "platform/core/Needed.h"
#include "support/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

using Lines = std::vector<std::string>;

// Missing: null and one line naming both components and the object, however often it is asked; added later or
// replaced after it is gone: found again, on the object asked about.
TEST(Needed, FindsTheComponentOnceAndReportsItsAbsenceOnce) {
    ProbeWorld world;
    Probe& owner = world.probe("owner");
    Needed<EarlyProbe> beside{"nothing is pinged"};
    EXPECT_EQ(beside.find(owner), nullptr);
    EXPECT_EQ(beside.find(owner), nullptr);
    EXPECT_EQ(world.log().errors(), Lines{"Probe on \"owner\" needs an EarlyProbe on its object; nothing is pinged"});

    auto& early = owner.gameObject().addComponent<EarlyProbe>();
    EXPECT_EQ(beside.find(owner), &early);

    SceneObject& managers = world.object("Managers");
    SceneObject& gm = world.object("GM", &managers);
    Needed<Probe> there{"the level cannot end"};
    EXPECT_EQ(there.find(owner, gm), nullptr);
    EXPECT_EQ(world.log().errors().back(), "Probe on \"owner\" needs a Probe on \"Managers/GM\"; the level cannot end");
    auto& found = gm.addComponent<Probe>();
    EXPECT_EQ(there.find(owner, gm), &found);
    EXPECT_EQ(there.find(owner, owner.gameObject()), &owner); // asked about another object: looked up there
    world.engine().destroy(gm);
    world.step();
    SceneObject& nextGm = world.object("GM", &managers);
    auto& next = nextGm.addComponent<Probe>();
    EXPECT_EQ(there.find(owner, nextGm), &next);
    EXPECT_EQ(world.log().errors().size(), 2u);
}

// need() is for the start step and later: a component not yet on an object has nothing to look on.
TEST(NeededDeathTest, LookingBeforeTheComponentIsOnAnObjectStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in an optimised build";
#endif
    const auto tooEarly = [] {
        Probe loose;
        need<EarlyProbe>(loose, "nothing is pinged");
    };
    EXPECT_DEATH(tooEarly(), "a component reaches its object once it is on one");
}

} // namespace
