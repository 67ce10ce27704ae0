#include "platform/render/RenderScene.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace mallard {

namespace {

glm::mat4 localMatrix(const Transform& t) {
    return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation), t.localScale);
}

void collect(RenderScene& scene, const SceneObject& object, const glm::mat4& parentWorld) {
    if (!object.activeInHierarchy()) return;
    const glm::mat4 world = parentWorld * localMatrix(object.transform());
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        const TypeInfo& type = c->type();
        if (&type == &MeshRenderer::staticType()) {
            scene.meshes.push_back({static_cast<const MeshRenderer*>(c.get()), world});
        } else if (&type == &ParticleSystem::staticType()) {
            scene.particles.push_back(static_cast<const ParticleSystem*>(c.get()));
        } else if (&type == &Camera::staticType()) {
            const auto* camera = static_cast<const Camera*>(c.get());
            if (!scene.camera || camera->outranks(*scene.camera)) {
                scene.camera = camera;
                scene.cameraWorld = world;
            }
        }
    }
    for (int i = 0; i < object.childCount(); ++i)
        collect(scene, object.child(i), world);
}

} // namespace

RenderScene RenderScene::gather(const Engine& engine) {
    RenderScene scene;
    for (const SceneObject* root : engine.roots())
        collect(scene, *root, glm::mat4(1.0f));
    scene.sun = engine.findFirstOfType<Light>();
    scene.fog = engine.findFirstOfType<Fog>();
    return scene;
}

} // namespace mallard
