#include "platform/core/TypeRegistry.h"
#include "platform/creature/CreatureMotor.h"
#include "platform/creature/CreatureTypes.h"
#include "platform/creature/CreatureWalker.h"
#include "platform/creature/OrbitCamera.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/World.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::World;

namespace {

struct CreatureWorld : World {
    std::shared_ptr<ScriptedInputBackend> script = std::make_shared<ScriptedInputBackend>();
    CreatureWorld() { addInputServices(engine(), script); }

    SceneObject& duck() {
        SceneObject& o = object("Duck");
        o.addComponent<CreatureInputController>();
        o.addComponent<CreatureMotor>();
        return o;
    }
};

// Zero faces +z and positive angles turn towards +x, so a forward of (1, 0, 0) reads as 90.
float yawDegrees(const SceneObject& o) {
    const glm::vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(CreatureMotor, TurnsByTheHorizontalAxisAndNeverMovesTheCreature) {
    CreatureWorld w;
    SceneObject& duck = w.duck();
    duck.transform().localPosition = {1, 2, 3};
    w.step(); // started
    w.script->setAxis("Horizontal", 0.5f);
    w.step(30); // half a second at half the axis: 120 * 0.5 * 0.5 = 30 degrees
    // One frame turns 1 degree here, so the 0.5 tolerance is tight enough to notice a frame too
    // many or too few.
    EXPECT_NEAR(yawDegrees(duck), 30.0f, 0.5f);
    EXPECT_EQ(duck.transform().position(), glm::vec3(1, 2, 3));
    w.engine().setTimeScale(0.0f); // paused: no turning
    w.step(10);
    EXPECT_NEAR(yawDegrees(duck), 30.0f, 0.5f);
}

TEST(CreatureMotor, RaisesSprintWhileTheSprintButtonIsHeld) {
    CreatureWorld w;
    SceneObject& duck = w.duck();
    auto& controller = *duck.getComponent<CreatureInputController>();
    w.step();
    w.script->setButton("Sprint", true);
    w.step();
    EXPECT_TRUE(controller.sprint);
    w.step();
    EXPECT_TRUE(controller.sprint);
    w.script->setButton("Sprint", false);
    w.step();
    EXPECT_FALSE(controller.sprint);
}

TEST(CreatureInputController, DesiredVelocityFollowsTheAxesWalkSpeedAndSprint) {
    CreatureWorld w;
    SceneObject& duck = w.duck();
    auto& controller = *duck.getComponent<CreatureInputController>();
    duck.transform().setEulerAngles({0, 90, 0}); // facing +x
    controller.walkSpeed = 6.0f;
    w.script->setAxis("Vertical", 1.0f);
    w.step();
    glm::vec3 v = controller.desiredVelocity();
    EXPECT_NEAR(v.x, 6.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    w.script->setButton("Sprint", true);
    // Both axes at 1 would give a length of about 1.41 without a limit. The horizontal axis also
    // turns the duck through its motor, so the length is compared and not the direction.
    w.script->setAxis("Horizontal", 1.0f);
    w.step();
    v = controller.desiredVelocity();
    EXPECT_NEAR(glm::length(v), 6.0f * controller.sprintMultiplier, 1e-3f); // a corner is not faster
}

TEST(CreaturePackage, TheFieldsTheGameUsesAreRegisteredByName) {
    TypeRegistry registry;
    registerCreatureTypes(registry);
    const TypeInfo* input = registry.find("CreatureInputController");
    ASSERT_TRUE(input);
    // The lookup is by string, so a field renamed or left out of the registration would show up
    // here and not when compiling.
    for (const char* name : {"mainModel", "sprint", "walkSpeed"})
        EXPECT_TRUE(input->findField(name)) << name;
    const TypeInfo* camera = registry.find("OrbitCamera");
    ASSERT_TRUE(camera);
    for (const char* name : {"target", "distance", "targetHeight"})
        EXPECT_TRUE(camera->findField(name)) << name;
}

struct CameraWorld : CreatureWorld {
    SceneObject& duckObject = duck();
    OrbitCamera& camera = add<OrbitCamera>("Camera");
    CameraWorld() {
        camera.target = duckObject;
        camera.distance = 4.0f;
        camera.targetHeight = 1.0f;
        camera.pitch = 0.0f;
    }
    // Matches a targetHeight of 1, so a test that changes the height has to work out its own
    // pivot.
    glm::vec3 pivot() const { return duckObject.transform().position() + glm::vec3(0, 1, 0); }
};

TEST(OrbitCamera, StartsBehindTheTargetAndFollowsItSmoothly) {
    CameraWorld w;
    w.step();
    // The target stands at the origin facing +z, so 4 behind the pivot with no pitch is (0, 1,
    // -4).
    EXPECT_NEAR(glm::distance(w.camera.transform().position(), glm::vec3(0, 1, -4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(w.camera.transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    w.duckObject.transform().setPosition({0, 0, 10});
    w.step();
    const float afterOne = w.camera.transform().position().z;
    EXPECT_GT(afterOne, -4.0f); // on its way,
    EXPECT_LT(afterOne, 6.0f);  // not there at once
    w.step(120);
    EXPECT_NEAR(glm::distance(w.camera.transform().position(), glm::vec3(0, 1, 6)), 0.0f, 1e-3f);
}

TEST(OrbitCamera, ADragOrbitsItAroundTheTargetAtItsDistanceAndHeight) {
    CameraWorld w;
    w.step();
    w.script->setAxis("Mouse X", 30.0f); // 30 units at 3 degrees: a quarter turn
    w.step();
    // Released after one frame, otherwise the camera would go on turning by 90 degrees a frame.
    w.script->setAxis("Mouse X", 0.0f);
    w.step(200);
    const glm::vec3 p = w.camera.transform().position();
    EXPECT_NEAR(p.x, -4.0f, 1e-2f);
    EXPECT_NEAR(p.z, 0.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(p, w.pivot()), 4.0f, 1e-3f);
    w.camera.distance = 2.9f; // as the game sets per level
    w.camera.targetHeight = 0.6f;
    w.step(200);
    EXPECT_NEAR(glm::distance(w.camera.transform().position(), glm::vec3(0, 0.6f, 0)), 2.9f, 1e-3f);
}

TEST(OrbitCamera, ComesInFrontOfAWallBetweenItAndTheTarget) {
    CameraWorld w;
    w.engine().addService(std::make_unique<PhysicsWorld>());
    auto& wall = w.object("Wall").addComponent<BoxCollider>();
    wall.transform().localPosition = {0, 1, -2};
    wall.size = {4, 4, 0.2f};
    // Size and place were set after the collider was added; switching it off and on enables it
    // afresh with the final values.
    wall.setEnabled(false);
    wall.setEnabled(true);
    w.step();
    // The wall is 0.2 thick around z = -2, so its face towards the target lies at -1.9; without it
    // the camera would sit at -4.
    EXPECT_NEAR(w.camera.transform().position().z, -1.9f + w.camera.wallMargin, 1e-3f);
}

TEST(OrbitCamera, IsNeverLeftBehindAWallWhileItEasesIn) {
    CameraWorld w;
    w.engine().addService(std::make_unique<PhysicsWorld>());
    w.step(); // settled at z = -4
    auto& wall = w.object("Wall").addComponent<BoxCollider>();
    wall.transform().localPosition = {0, 1, -2};
    wall.size = {4, 4, 0.2f};
    wall.setEnabled(false);
    wall.setEnabled(true);
    w.step(); // easing alone would still be far behind the wall
    EXPECT_NEAR(w.camera.transform().position().z, -1.9f + w.camera.wallMargin, 1e-3f);
}

TEST(CreatureWalker, WalksForwardByTheVerticalAxisAndFallsOntoTheGround) {
    CreatureWorld w;
    w.engine().addService(std::make_unique<PhysicsWorld>());
    SceneObject& floor = w.object("Floor");
    auto& box = floor.addComponent<BoxCollider>();
    box.size = {40, 1, 40};
    box.isStatic = true;
    // Half the floor's height below zero puts its top at y = 0.
    floor.transform().localPosition = {0, -0.5f, 0};
    SceneObject& duck = w.duck();
    duck.addComponent<CharacterController>();
    duck.addComponent<CreatureWalker>();
    duck.transform().localPosition = {0, 2, 0};
    w.step(90); // falls and lands
    const glm::vec3 landed = duck.transform().position();
    EXPECT_TRUE(duck.getComponent<CharacterController>()->isGrounded());
    w.script->setAxis("Vertical", 1.0f);
    w.step(60); // one second at the default 4 m/s, facing +z
    // Measured from the landing point, so the exact height at which the duck rests does not
    // matter. At 4 m/s a frame covers about 0.067, less than the 0.1 allowed.
    const glm::vec3 walked = duck.transform().position() - landed;
    EXPECT_NEAR(walked.z, 4.0f, 0.1f);
    EXPECT_NEAR(walked.x, 0.0f, 1e-3f);
    EXPECT_NEAR(walked.y, 0.0f, 0.05f);
}

} // namespace
