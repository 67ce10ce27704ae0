/*
 * Copies a small object tree and checks where the copied references lead: those to objects inside
 * the tree reach the matching copies, and one to an outside object keeps its target.
 */
#include "support/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

TEST(Copy, CopyRemapsRefsInsideTheOriginalAndKeepsOutsideOnes) {
    ProbeWorld world;
    SceneObject& outside = world.object("outside");
    Probe& root = world.probe("root");
    Probe& child = world.probe("child", &root.gameObject());
    root.peer = Ref<Probe>(child);
    root.target = Ref<SceneObject>(outside);
    // With root.peer going down and this one going up, the references form a loop, so remapping
    // has to work whichever object is copied first.
    child.target = Ref<SceneObject>(root.gameObject());
    SceneObject& copy = world.engine().instantiate(root.gameObject(), {1, 2, 3}, glm::quat(1, 0, 0, 0));
    Probe* copyRoot = copy.getComponent<Probe>();
    Probe* copyChild = copy.child(0).getComponent<Probe>();
    ASSERT_TRUE(copyRoot && copyChild);
    EXPECT_EQ(copyRoot->peer.get(), copyChild);
    EXPECT_EQ(copyChild->target.get(), &copy);
    EXPECT_EQ(copyRoot->target.get(), &outside);
    EXPECT_EQ(copyRoot->label, "root");
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

} // namespace
