/*
 * Checks which camera RenderScene::gather picks and what matrices a camera yields. The selection
 * tests switch cameras through their object or component and compare the gathered pointer: a
 * higher depth wins, and between equals the one switched on last. The final test sends world
 * points through the view matrix, then the projection.
 */
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "support/World.h"

#include <glm/vec4.hpp>

namespace mallard {
namespace {

TEST(Camera, NoneEnabledLeavesOnlyTheClearColour) {
    test::World w;
    auto& cam = w.add<Camera>("Main Camera");
    w.step();
    cam.gameObject().setActive(false);
    EXPECT_EQ(RenderScene::gather(w.engine()).camera, nullptr);
    // The object goes back on before the component goes off, so the second check fails if gather
    // ignores the component's own switch.
    cam.gameObject().setActive(true);
    cam.setEnabled(false);
    EXPECT_EQ(RenderScene::gather(w.engine()).camera, nullptr);
}

TEST(Camera, TheLastEnabledCameraTakesOverAndHandsBack) {
    // The cut-scene flow: the gameplay camera goes off, the cut-scene camera on, then back.
    test::World w;
    auto& main = w.add<Camera>("Main Camera");
    auto& cut = w.add<Camera>("Cut Camera");
    cut.gameObject().setActive(false);
    w.step();
    EXPECT_EQ(RenderScene::gather(w.engine()).camera, &main);

    cut.gameObject().setActive(true); // both on: the one switched on last shows
    w.step();
    EXPECT_EQ(RenderScene::gather(w.engine()).camera, &cut);
    main.gameObject().setActive(false);
    w.step();
    EXPECT_EQ(RenderScene::gather(w.engine()).camera, &cut);
    // Both switches happen with no step before gather, so the choice must follow the current state
    // and not one kept from the last step.
    main.gameObject().setActive(true);
    cut.gameObject().setActive(false);
    EXPECT_EQ(RenderScene::gather(w.engine()).camera, &main);
}

TEST(Camera, HigherDepthWinsOverRecency) {
    test::World w;
    auto& overlay = w.add<Camera>("Overlay");
    overlay.depth = 1.0f;
    w.step();
    // Recency alone would pick this newer camera; the raised depth keeps the overlay in front.
    w.add<Camera>("Later");
    w.step();
    EXPECT_EQ(RenderScene::gather(w.engine()).camera, &overlay);
}

TEST(Camera, ViewLooksAlongForwardWithRightOnTheRight) {
    test::World w;
    auto& cam = w.add<Camera>("Cam");
    cam.transform().setPosition({0, 2, -10});
    cam.transform().setEulerAngles({0, 90, 0}); // turned to look along +x
    const glm::mat4 view = cam.viewMatrix();
    const glm::vec4 ahead = view * glm::vec4(10, 2, -10, 1);
    const glm::vec4 right = view * glm::vec4(0, 2, -11, 1); // after turning to +x, right is -z
    // The point is 10 units ahead along +x and view space looks down -z, hence -10.
    EXPECT_NEAR(ahead.z, -10.0f, 1e-4f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(right.x, 1.0f, 1e-4f);

    const glm::vec4 clip = cam.projectionMatrix(16.0f / 9.0f) * ahead;
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

} // namespace
} // namespace mallard
