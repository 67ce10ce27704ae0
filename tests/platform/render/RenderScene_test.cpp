/*
 * Fills worlds with render components, steps them and checks the RenderScene that gather builds.
 * The scene holds pointers to the live components, along with placements and shadow points worked
 * out for the frame, so it is compared by address and by value. Objects and components that are
 * switched off must be left out.
 */
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Foliage.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"
#include "platform/render/WaterSurface.h"
#include "support/PhysicsTestWorld.h"
#include "support/World.h"

#include <glm/vec4.hpp>

namespace mallard {
namespace {

TEST(RenderScene, GathersWhatIsActiveWithWorldPlacement) {
    test::World w;
    auto& sun = w.add<Light>("Sun");
    auto& fog = w.add<Fog>("Fog");
    auto& parent = w.object("Duck");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = glm::vec3(2.0f);
    auto& body = w.add<MeshRenderer>("Body", &parent);
    body.transform().localPosition = {0, 1, 0};
    // This mesh is hidden through its object and the next through its component; both must be
    // missing from the list.
    w.add<MeshRenderer>("Hidden", &parent).gameObject().setActive(false);
    w.add<MeshRenderer>("Off").setEnabled(false);
    auto& fx = w.add<ParticleSystem>("Fx");
    w.step();

    const RenderScene scene = RenderScene::gather(w.engine());
    EXPECT_EQ(scene.sun, &sun);
    EXPECT_EQ(scene.fog, &fog);
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.meshes[0].renderer, &body);
    // The parent's scale doubles the child's offset: (10, 0, 0) + 2 * (0, 1, 0) = (10, 2, 0).
    const glm::vec4 origin = scene.meshes[0].world * glm::vec4(0, 0, 0, 1);
    EXPECT_EQ(glm::vec3(origin), body.transform().position());
    EXPECT_EQ(glm::vec3(origin), glm::vec3(10, 2, 0));
    EXPECT_EQ(scene.particles, std::vector<const ParticleSystem*>{&fx});

    // The child's own switch stays on; its parent being off is enough to drop it, with no step
    // needed.
    parent.setActive(false);
    EXPECT_TRUE(RenderScene::gather(w.engine()).meshes.empty());
}

TEST(RenderScene, GivesEachMeshItsObjectsSurfaceAndGathersShadowsAndTime) {
    test::PhysicsTestWorld w;
    w.floor();
    SceneObject& pond = w.object("Pond");
    auto& water = pond.addComponent<WaterSurface>();
    pond.addComponent<MeshRenderer>();
    pond.addComponent<Foliage>(); // water wins
    SceneObject& reeds = w.object("Reeds");
    reeds.addComponent<MeshRenderer>();
    auto& foliage = reeds.addComponent<Foliage>();
    w.add<MeshRenderer>("Plain", &reeds); // a child: its object has no surface of its own
    SceneObject& duck = w.object("Duck");
    duck.transform().localPosition = {2, 1, 0};
    duck.addComponent<BlobShadow>();
    w.add<BlobShadow>("Off").setEnabled(false);
    w.step(3);

    const RenderScene scene = RenderScene::gather(w.engine());
    ASSERT_EQ(scene.meshes.size(), 3u);
    // The meshes are expected in the order they were added, pond, reeds, then plain, and the
    // indices here depend on it.
    EXPECT_EQ(scene.meshes[0].water, &water);
    EXPECT_EQ(scene.meshes[0].foliage, nullptr);
    EXPECT_EQ(scene.meshes[1].foliage, &foliage);
    EXPECT_EQ(scene.meshes[2].foliage, nullptr);
    // The disabled shadow is left out, and the one that remains lies at the duck's x of 2.
    ASSERT_EQ(scene.shadows.size(), 1u);
    EXPECT_NEAR(scene.shadows[0].point.x, 2.0f, 1e-5f);
    EXPECT_DOUBLE_EQ(scene.time, w.now());
}

} // namespace
} // namespace mallard
