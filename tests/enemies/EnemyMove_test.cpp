#include "enemies/EnemyMove.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>
#include <memory>

using namespace mallard;
using Device = ScriptedInputBackend::Device;

namespace {

// An enemy's capsule stands on its position, over a floor whose top is at y = 0.
struct Mover {
    explicit Mover(const glm::vec3& position, float yawDegrees = 0.0f) {
        addInputServices(world.engine(), input);
        world.floor();
        controller = &world.character("Bug", position, 0.3f, 1.0f);
        controller->center = {0.0f, 0.5f, 0.0f};
        test::PhysicsTestWorld::refresh(*controller);
        controller->transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
        move = &controller->gameObject().addComponent<EnemyMove>();
    }
    glm::vec3 position() const { return controller->transform().position(); }
    // Steps until the enemy rests on the floor.
    void land() {
        world.step(90);
        ASSERT_TRUE(controller->isGrounded());
    }

    test::PhysicsTestWorld world;
    std::shared_ptr<ScriptedInputBackend> input = std::make_shared<ScriptedInputBackend>();
    CharacterController* controller = nullptr;
    EnemyMove* move = nullptr;
};

// In the air the vertical speed grows by gravity * dt each frame: after k frames the enemy has fallen
// gravity * dt^2 * k(k+1)/2.
TEST(EnemyMoveTest, FallsWithGrowingSpeedAndRestsOnTheGround) {
    Mover m({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(m.move->controller.get(), nullptr);
    m.world.step(10);
    EXPECT_EQ(m.move->controller.get(), m.controller);
    const float dt = m.world.dt();
    EXPECT_NEAR(m.position().y, 3.0f - 20.0f * dt * dt * 55.0f, 1e-4f);
    m.land();
    EXPECT_NEAR(m.position().y, 0.0f, 0.03f);
    m.world.step(60);
    EXPECT_NEAR(m.position().y, 0.0f, 0.03f);
    EXPECT_TRUE(m.controller->isGrounded());
}

// On the ground the engine's own axes move it along its local axes; the touch stick does not.
TEST(EnemyMoveTest, TheEnginesAxesMoveAGroundedEnemyAlongItsOwnAxes) {
    Mover m({0.0f, 0.05f, 0.0f}, 90.0f);
    m.land();
    const glm::vec3 before = m.position();
    m.input->setAxis("Horizontal", 1.0f, Device::Touch);
    m.world.step(30);
    EXPECT_NEAR(glm::distance(m.position(), before), 0.0f, 1e-3f);
    m.input->setAxis("Horizontal", 1.0f, Device::Engine);
    m.world.step(30);
    // Turned 90 degrees about y, its local +x is world -z: half a second at 6 units per second.
    EXPECT_NEAR(m.position().z - before.z, -3.0f, 0.05f);
    EXPECT_NEAR(m.position().x - before.x, 0.0f, 1e-3f);
}

TEST(EnemyMoveTest, TheTouchJumpButtonLiftsAGroundedEnemy) {
    Mover m({0.0f, 0.05f, 0.0f});
    m.land();
    m.input->setButton("Jump", true, Device::Touch);
    m.world.step();
    EXPECT_NEAR(m.position().y, (8.0f - 20.0f * m.world.dt()) * m.world.dt(), 0.03f);
    m.input->setButton("Jump", false, Device::Touch);
    m.world.step(20);
    EXPECT_GT(m.position().y, 0.5f);
    EXPECT_FALSE(m.controller->isGrounded());
}

} // namespace
