/*
 * Drives objects and components through activation, frames and destruction and compares the order
 * of their hooks. Probe components write their hooks into a shared journal, which several tests
 * clear after setup so that the expected list covers just the part in question. Destruction is put
 * off until the end of a frame.
 */
#include "support/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

TEST(Objects, CreatedAndEnabledRunWhenAddedAndWhenAnInactiveObjectFirstActivates) {
    ProbeWorld world;
    SceneObject& parent = world.object("parent");
    parent.setActive(false);
    Probe& p = world.add<Probe>("child", &parent);
    EXPECT_TRUE(journal().empty());
    parent.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p.created", "p.enabled"}));
    // A component switched off by itself must stay off when its parent comes back, so the last
    // journal entry remains p.disabled.
    p.setEnabled(false);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal().back(), "p.disabled");
}

TEST(Objects, ComponentsStartOnTheFirstFrameTheyAreActiveAndEnabled) {
    ProbeWorld world;
    SceneObject& root = world.object("root");
    root.setActive(false);
    world.probe("inside", &root);
    Probe& off = world.probe("off");
    off.setEnabled(false);
    // Three frames pass with one component held back by its parent and the other by its own flag;
    // neither may start until that changes.
    world.step(3);
    journal().clear();
    root.setActive(true);
    world.step();
    off.setEnabled(true);
    world.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"inside.created", "inside.enabled", "inside.start", "inside.update",
                                                   "off.enabled", "off.start", "inside.update", "off.update"}));
}

TEST(Objects, RefReadsFalseAfterItsTargetIsDestroyedAtTheEndOfTheFrame) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    Ref<Probe> ref(a);
    Ref<SceneObject> objectRef(a.gameObject());
    world.engine().destroy(a.gameObject(), 0.5f);
    // At 60 frames per second 0.5 s is 30 frames, so the object must live through frame 29 and be
    // gone after frame 30.
    world.step(29);
    EXPECT_TRUE(ref);
    world.step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
}

TEST(Objects, AnObjectDestroyedBeforeItStartsNeverStarts) {
    ProbeWorld world;
    Probe& parent = world.probe("parent");
    world.probe("child", &parent.gameObject());
    world.engine().destroy(parent.gameObject());
    journal().clear();
    world.step();
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"child.disabled", "child.destroyed", "parent.disabled", "parent.destroyed"}));
}

TEST(Objects, DestructionRunsChildrenBeforeParents) {
    ProbeWorld world;
    Probe& parent = world.probe("parent");
    world.probe("child", &parent.gameObject());
    world.step();
    journal().clear();
    world.engine().destroy(parent.gameObject());
    world.step();
    // Updates run parent first but teardown runs child first, so the child's destroyed hook comes
    // while its parent is still enabled.
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent.update", "child.update", "child.disabled", "child.destroyed",
                                                   "parent.disabled", "parent.destroyed"}));
}

TEST(Objects, FindFirstOfTypeSkipsDisabledAndInactive) {
    ProbeWorld world;
    Probe& a = world.probe("a");
    Probe& b = world.probe("b");
    Probe& c = world.probe("c");
    a.setEnabled(false);
    b.gameObject().setActive(false);
    EXPECT_EQ(world.engine().findFirstOfType<Probe>(), &c);
}

TEST(Objects, NothingLeaksWhenTheEngineGoesAway) {
    ProbeWorld world;
    // Counted after the outer world exists, so whatever that holds is in both readings and any
    // difference is down to the inner world.
    const int before = Object::liveCount();
    {
        World w;
        Probe& p = w.add<Probe>("x");
        w.add<Probe>("y", &p.gameObject());
        w.step();
    }
    EXPECT_EQ(Object::liveCount(), before);
}

} // namespace
