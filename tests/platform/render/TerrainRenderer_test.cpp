/*
 * Checks the mesh made from a grid of heights, then the component that draws it. heightfieldMesh
 * is tested directly with good and bad grids; TerrainRenderer takes its heights from the
 * TerrainCollider on the same object, and without one it logs a message and stays out of the
 * gathered scene.
 */
#include "platform/physics/TerrainCollider.h"
#include "platform/render/RenderScene.h"
#include "platform/render/TerrainRenderer.h"
#include "support/PhysicsTestWorld.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace mallard {
namespace {

TEST(TerrainMesh, FollowsTheHeightsWithUpwardFacesAndSlopedNormals) {
    // A ramp rising one unit per cell along x.
    const std::vector<float> heights{0, 1, 2, 0, 1, 2};
    // Three by two samples span two cells, and two triangles per cell make four.
    const auto mesh = heightfieldMesh(3, 2, 1.0f, heights);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertices.size(), 6u);
    EXPECT_EQ(mesh->triangleCount(), 4u);
    // Samples run along x first, so index 5 is 1 * 3 + 2: x = 2, z = 1, with height 2.
    EXPECT_EQ(mesh->vertices[5].position, glm::vec3(2, 2, 1));
    for (const Vertex& v : mesh->vertices) {
        // A slope of one along x gives the normal (-1, 1, 0) / sqrt(2), at the border samples as
        // well.
        EXPECT_NEAR(v.normal.x, -std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(v.normal.y, std::sqrt(0.5f), 1e-5f);
    }
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const glm::vec3 a = mesh->vertices[mesh->indices[t]].position,
                        b = mesh->vertices[mesh->indices[t + 1]].position,
                        c = mesh->vertices[mesh->indices[t + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
    }
    // Refused in turn: a side with a single sample, a cell size of zero, three heights for four
    // samples, and a height that is not a number.
    EXPECT_FALSE(heightfieldMesh(1, 2, 1.0f, {0, 0}));
    EXPECT_FALSE(heightfieldMesh(2, 2, 0.0f, {0, 0, 0, 0}));
    EXPECT_FALSE(heightfieldMesh(2, 2, 1.0f, {0, 0, 0}));
    EXPECT_FALSE(heightfieldMesh(2, 2, 1.0f, {0, 0, 0, std::nanf("")}));
}

TEST(TerrainRenderer, DrawsItsObjectsColliderAndSaysSoWhenThereIsNone) {
    test::PhysicsTestWorld w;
    SceneObject& ground = w.object("Ground");
    ground.transform().localPosition = {-4, 1, 2};
    ground.transform().localScale = {2, 1, 2};
    auto& collider = ground.addComponent<TerrainCollider>();
    collider.heights = {0, 0, 0, 1};
    auto& terrain = ground.addComponent<TerrainRenderer>();
    auto& lonely = w.add<TerrainRenderer>("No Collider");
    w.step();
    ASSERT_TRUE(terrain.mesh());
    EXPECT_EQ(terrain.mesh()->vertices.size(), 4u);
    // Scale comes before position: (-4 + 2 * 1, 1 + 1 * 1, 2 + 2 * 1) = (-2, 2, 4).
    EXPECT_EQ(terrain.placement() * glm::vec4(1, 1, 1, 1), glm::vec4(-2, 2, 4, 1)); // no rotation, as the collider
    EXPECT_FALSE(lonely.mesh());
    EXPECT_TRUE(w.log().contains(
        "TerrainRenderer on \"No Collider\": its object has no TerrainCollider to draw; nothing is drawn"));
    const RenderScene scene = RenderScene::gather(w.engine());
    ASSERT_EQ(scene.terrains.size(), 1u);
    EXPECT_EQ(scene.terrains[0].terrain, &terrain);
}

} // namespace
} // namespace mallard
