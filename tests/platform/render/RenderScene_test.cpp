#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"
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
    w.add<MeshRenderer>("Hidden", &parent).gameObject().setActive(false);
    w.add<MeshRenderer>("Off").setEnabled(false);
    auto& fx = w.add<ParticleSystem>("Fx");
    w.step();

    const RenderScene scene = RenderScene::gather(w.engine());
    EXPECT_EQ(scene.sun, &sun);
    EXPECT_EQ(scene.fog, &fog);
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.meshes[0].renderer, &body);
    const glm::vec4 origin = scene.meshes[0].world * glm::vec4(0, 0, 0, 1);
    EXPECT_EQ(glm::vec3(origin), body.transform().position());
    EXPECT_EQ(glm::vec3(origin), glm::vec3(10, 2, 0));
    EXPECT_EQ(scene.particles, std::vector<const ParticleSystem*>{&fx});

    parent.setActive(false);
    EXPECT_TRUE(RenderScene::gather(w.engine()).meshes.empty());
}

} // namespace
} // namespace mallard
