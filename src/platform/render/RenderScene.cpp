#include "platform/render/RenderScene.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Foliage.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"

#include <glm/gtc/matrix_transform.hpp>

namespace mallard {

namespace {

struct ShadowCaster {
    const BlobShadow* shadow;
    glm::mat4 world;
    size_t firstMesh; // the meshes of its object and everything under it
    size_t meshEnd;
};

glm::mat4 localMatrix(const Transform& t) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
    return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation), t.localScale);
}

template <class T> const T* enabledOf(const std::unique_ptr<Component>& c) {
    // Compares the exact type, so a derived class does not match. Whether the component is enabled
    // is for the caller to check first.
    return &c->type() == &T::staticType() ? static_cast<const T*>(c.get()) : nullptr;
}

void collect(RenderScene& scene, std::vector<ShadowCaster>& casters, const SceneObject& object,
             const glm::mat4& parentWorld) {
    if (!object.activeInHierarchy()) return;
    const glm::mat4 world = parentWorld * localMatrix(object.transform());
    const size_t firstMesh = scene.meshes.size();
    const size_t firstCaster = casters.size();
    const WaterSurface* water = nullptr;
    const Foliage* foliage = nullptr;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* renderer = enabledOf<MeshRenderer>(c)) {
            scene.meshes.push_back({.renderer = renderer, .world = world});
        } else if (const auto* system = enabledOf<ParticleSystem>(c)) {
            scene.particles.push_back(system);
        } else if (const auto* camera = enabledOf<Camera>(c)) {
            if (!scene.camera || camera->outranks(*scene.camera)) {
                scene.camera = camera;
                scene.cameraWorld = world;
            }
        } else if (const auto* terrain = enabledOf<TerrainRenderer>(c)) {
            if (terrain->mesh()) scene.terrains.push_back({terrain, terrain->placement()});
        } else if (const auto* shadow = enabledOf<BlobShadow>(c)) {
            casters.push_back({shadow, world, firstMesh, firstMesh});
        } else if (const auto* w = enabledOf<WaterSurface>(c)) {
            water = water ? water : w;
        } else if (const auto* f = enabledOf<Foliage>(c)) {
            foliage = foliage ? foliage : f;
        }
    }
    const size_t ownCasters = casters.size();
    for (size_t i = firstMesh; i < scene.meshes.size(); ++i) {
        scene.meshes[i].water = water;
        scene.meshes[i].foliage = water ? nullptr : foliage;
    }
    for (int i = 0; i < object.childCount(); ++i)
        collect(scene, casters, object.child(i), world);
    for (size_t i = firstCaster; i < ownCasters; ++i)
        casters[i].meshEnd = scene.meshes.size();
}

} // namespace

RenderScene RenderScene::gather(const Engine& engine) {
    RenderScene scene;
    std::vector<ShadowCaster> casters;
    for (const SceneObject* root : engine.roots())
        collect(scene, casters, *root, glm::mat4(1.0f));
    scene.sun = engine.findFirstOfType<Light>();
    scene.fog = engine.findFirstOfType<Fog>();
    scene.sky = engine.findFirstOfType<Sky>();
    scene.time = engine.time().time;
    // Without a collision world there is no ground to find, and so no shadows.
    if (const PhysicsWorld* physics = engine.findService<PhysicsWorld>()) {
        for (const ShadowCaster& caster : casters)
            if (auto spot = caster.shadow->spotBelow(*physics, caster.world)) {
                if (caster.shadow->shaped) {
                    spot->firstMesh = caster.firstMesh;
                    spot->meshCount = caster.meshEnd - caster.firstMesh;
                }
                scene.shadows.push_back(*spot);
            }
    }
    return scene;
}

} // namespace mallard
