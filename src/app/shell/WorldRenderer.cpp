#include "app/shell/WorldRenderer.h"

#include "app/shell/Shaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <numeric>
#include <tuple>

namespace mallard {

namespace {

constexpr glm::vec3 kAmbientWithoutSun{0.35f, 0.35f, 0.38f};
constexpr float kLowDetailPixels = 24.0f; // bounding radius on screen below which round shapes are cut coarsely

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 color;
};

} // namespace

struct WorldRenderer::Item {
    const GpuMesh* mesh;
    GLuint texture;
    bool translucent;
    float distance; // of its origin from the eye
    float radius;   // of its bounding sphere in the world
    MeshInstance instance;
};

WorldRenderer::WorldRenderer(GlDialect dialect, const std::filesystem::path& textureFolder)
    : plain_(GlProgram::build(kWorldShader, dialect)),
      textured_(GlProgram::build(kWorldShader, dialect, kTexturedDefine)),
      particles_(GlProgram::build(kParticleShader, dialect)), textures_(textureFolder, TextureCache::Wrap::Repeat) {
    glGenVertexArrays(1, &particleArray_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleArray_);
}

void WorldRenderer::draw(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials,
                         glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    const glm::vec3 clear = scene.camera ? scene.camera->backgroundColor : glm::vec3(0.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene.camera || !valid() || viewport.x <= 0 || viewport.y <= 0) return;

    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    const glm::mat4 viewProjection = scene.camera->projectionMatrix(aspect) * scene.camera->viewMatrix();
    const glm::vec3 eye(scene.cameraWorld[3]);
    const View view{.frustum = Frustum::fromViewProjection(viewProjection),
                    .eye = eye,
                    .pixelsPerUnitAtOne = static_cast<float>(viewport.y) * 0.5f /
                                          std::tan(glm::radians(scene.camera->fieldOfView) * 0.5f)};
    std::vector<Item> items = collectItems(scene, view, meshes, materials);

    std::vector<Batch> opaque, translucent;
    batchItems(items, opaque, translucent);
    meshes_.uploadInstances(instances_);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // our outward winding turns clockwise through the mirrored view (Camera::viewMatrix)
    glDisable(GL_BLEND);
    drawBatches(opaque, scene, viewProjection, eye);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(translucent, scene, viewProjection, eye);
    drawParticles(scene, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void WorldRenderer::batchItems(std::vector<Item>& items, std::vector<Batch>& opaque, std::vector<Batch>& translucent) {
    // Opaque: one instanced draw per mesh and texture, near to far inside it, and the draws ordered by how far
    // their nearest member reaches, so small near things go first and large ground last: software GL skips the
    // shading of hidden fragments only when what hides them was drawn before. Translucent: far to near, one by one.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.translucent != b.translucent) return !a.translucent;
        if (a.translucent) return a.distance > b.distance;
        return std::tie(a.mesh, a.texture, a.distance) < std::tie(b.mesh, b.texture, b.distance);
    });
    instances_.clear();
    std::vector<float> reach; // per opaque batch: the smallest far extent of its members
    for (const Item& item : items) {
        std::vector<Batch>& list = item.translucent ? translucent : opaque;
        const bool joins =
            !item.translucent && !list.empty() && list.back().mesh == item.mesh && list.back().texture == item.texture;
        if (joins) {
            ++list.back().count;
            reach.back() = std::min(reach.back(), item.distance + item.radius);
        } else {
            list.push_back({item.mesh, item.texture, instances_.size(), 1});
            if (!item.translucent) reach.push_back(item.distance + item.radius);
        }
        instances_.push_back(item.instance);
    }
    std::vector<size_t> order(opaque.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return reach[a] < reach[b]; });
    std::vector<Batch> sorted;
    for (size_t i : order)
        sorted.push_back(opaque[i]);
    opaque = std::move(sorted);
}

std::vector<WorldRenderer::Item> WorldRenderer::collectItems(const RenderScene& scene, const View& view,
                                                             MeshLibrary& meshes, MaterialLibrary& materials) {
    std::vector<Item> items;
    items.reserve(scene.meshes.size());
    for (const RenderScene::MeshItem& m : scene.meshes) {
        const MeshData* full = meshes.find(m.renderer->mesh);
        const glm::mat3 linear(m.world);
        // A zero scale draws nothing and has no normal matrix.
        if (!full || std::abs(glm::determinant(linear)) < 1e-12f) continue;
        const glm::vec3 centre(m.world[3]);
        const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        const float radius = meshes_.get(*full).radius * scale;
        if (!view.frustum.mayContainSphere(centre, radius)) continue;
        const float distance = glm::distance(centre, view.eye);
        // Software GL pays for every triangle: round shapes that look small get the coarse cut.
        const bool small = radius * view.pixelsPerUnitAtOne < kLowDetailPixels * std::max(distance, 1e-3f);
        const MeshData* data = small ? meshes.find(m.renderer->mesh, MeshDetail::Low) : full;
        const Material* material = materials.find(m.renderer->material);
        if (!material) material = &materials.defaultMaterial();
        const glm::vec4 color = material->color * glm::vec4(m.renderer->color, 1.0f);
        const GpuMesh& mesh = meshes_.get(*data);
        items.push_back({.mesh = &mesh,
                         .texture = textures_.get(material->mainTexture),
                         .translucent = color.a < 1.0f,
                         .distance = distance,
                         .radius = radius,
                         .instance = {m.world, glm::transpose(glm::inverse(linear)), color}});
    }
    return items;
}

void WorldRenderer::setWorldUniforms(const GlProgram& program, const RenderScene& scene,
                                     const glm::mat4& viewProjection, const glm::vec3& eye) const {
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    const glm::vec3 sunDirection = scene.sun ? scene.sun->direction() : glm::vec3(0, -1, 0);
    const glm::vec3 sunColor = scene.sun ? scene.sun->color * scene.sun->intensity : glm::vec3(0.0f);
    const glm::vec3 ambient = scene.sun ? scene.sun->ambientColor : kAmbientWithoutSun;
    glUniform3fv(program.uniform("uSunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform3fv(program.uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(ambient));
    const glm::vec2 fog = scene.fog ? scene.fog->startAndInverseRange() : glm::vec2(0.0f); // 0: never any fog
    const glm::vec3 fogColor = scene.fog ? scene.fog->color : glm::vec3(0.0f);
    glUniform2fv(program.uniform("uFog"), 1, glm::value_ptr(fog));
    glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(fogColor));
    glUniform1i(program.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void WorldRenderer::drawBatches(const std::vector<Batch>& batches, const RenderScene& scene,
                                const glm::mat4& viewProjection, const glm::vec3& eye) const {
    const GlProgram* current = nullptr;
    for (const Batch& batch : batches) {
        const GlProgram& program = batch.texture ? textured_ : plain_;
        if (&program != current) {
            setWorldUniforms(program, scene, viewProjection, eye);
            current = &program;
        }
        meshes_.bind(*batch.mesh, batch.first);
        if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
    }
}

void WorldRenderer::drawParticles(const RenderScene& scene, const glm::mat4& viewProjection) {
    const glm::vec3 right = glm::normalize(glm::vec3(scene.cameraWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(scene.cameraWorld[1]));
    std::vector<ParticleVertex> vertices;
    for (const ParticleSystem* system : scene.particles) {
        const float half = system->startSize * 0.5f;
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Fades out over its life.
            const glm::vec4 color(system->startColor, 1.0f - p.age / std::max(p.lifetime, 1e-6f));
            const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const glm::vec2& c : corners)
                vertices.push_back({p.position + (right * c.x + up * c.y) * half, c, color});
        }
    }
    if (vertices.empty()) return;
    glDisable(GL_CULL_FACE);
    particles_.use();
    glUniformMatrix4fv(particles_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

} // namespace mallard
