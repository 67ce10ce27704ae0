/*
 * Checks placement in a parent and child hierarchy: world positions derived from local ones,
 * directions, angle conversion, and what reparenting does to place and activity.
 */
#include "support/Probe.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using namespace mallard::test;

namespace {

TEST(Transform, TransformParentsAndDirections) {
    ProbeWorld world;
    SceneObject& parent = world.object("parent");
    SceneObject& child = world.object("child", &parent);
    parent.transform().localPosition = {10, 0, 0};
    // A yaw of 90 degrees turns local +z into world +x, so the child's (0, 0, 1) adds to the
    // parent's 10 and gives x = 11.
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().localPosition = {0, 0, 1};
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(parent.transform().forward().x, 1.0f, 1e-5f);
    // The new position is in world space, so it has to be converted through the parent's offset
    // and rotation.
    child.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child.transform().position()), 0.0f, 1e-5f);
    parent.transform().lookAt({10, 0, -5});
    EXPECT_NEAR(parent.transform().forward().z, -1.0f, 1e-5f);
    const glm::vec3 euler = eulerDegreesFromQuat(quatFromEulerDegrees({30, 60, 10}));
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 60.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 10.0f, 1e-3f);
}

TEST(Transform, ReparentingKeepsWorldPlacementAndFollowsTheNewParentsActivity) {
    ProbeWorld world;
    SceneObject& a = world.object("a");
    SceneObject& b = world.object("b");
    Probe& child = world.probe("child", &a);
    a.transform().localPosition = {1, 0, 0};
    b.transform().localPosition = {0, 5, 0};
    b.setActive(false);
    journal().clear();
    // To stay at world (1, 0, 0) under b at (0, 5, 0), the child's local position must become (1,
    // -5, 0).
    child.gameObject().setParent(&b);
    EXPECT_EQ(child.gameObject().parent(), &b);
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_NEAR(glm::length(child.transform().position() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_EQ(journal(), std::vector<std::string>{"child.disabled"});
    child.gameObject().setParent(nullptr);
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

} // namespace
