#include "app/shell/WorldRenderer.h"

#include "app/shell/Shaders.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Foliage.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Sky.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/vector_relational.hpp>
#include <numeric>
#include <tuple>

namespace mallard {

namespace {

constexpr glm::vec3 kAmbientWithoutSun{0.35f, 0.35f, 0.38f};
constexpr float kLowDetailPixels = 24.0f; // bounding radius on screen below which round shapes are cut coarsely
constexpr float kShadowLift = 0.03f;      // world units above the ground, with a depth offset, so it never flickers
constexpr float kDirtBlendDegrees = 8.0f; // either side of TerrainRenderer::dirtAngle
constexpr double kCloudDrift = 0.004;     // cloud texture widths a second

// The silhouettes' texture: kSilhouetteTiles by kSilhouetteTiles tiles of kTilePixels, one caster each.
constexpr int kSilhouetteTiles = 4;
constexpr int kTilePixels = 128;
constexpr float kShapedReach = 35.0f; // from the eye: farther shaped shadows are discs

// Two triangles forming a square from -1 to 1. Each corner scales the spot's two axes and is also
// handed to the shader as its own attribute.
constexpr std::array<glm::vec2, 6> kSpotCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};

constexpr float kFlashWhite = 8.0f;          // far above 1: lit and textured, a flash still saturates to white
constexpr float kSeenThrough = 0.3f;         // opacity of what the camera is inside
constexpr float kSeenThroughLargest = 12.0f; // bounding radius: the ground the camera flies among stays solid
constexpr float kNearMargin = 1.2f; // world units around a mesh's bounds that count as inside: what fills the view

bool eyeInside(const GpuMesh& mesh, const glm::mat4& world, const glm::vec3& eye) {
    const glm::vec3 local(glm::inverse(world) * glm::vec4(eye, 1.0f));
    const float margin = kNearMargin / std::max(glm::length(glm::vec3(world[0])), 1e-3f);
    return glm::all(glm::greaterThanEqual(local, mesh.boundsMin - margin)) &&
           glm::all(glm::lessThanEqual(local, mesh.boundsMax + margin));
}

// A time of 100 s at speed 2 gives 200 radians, which wraps to about 5.22. A negative speed gives
// a negative angle, as fmod keeps the sign.
float radiansOfWrapped(double time, float speedPerSecond) {
    // Wrapped in double precision so the shader's float angle stays exact however long the game runs.
    return static_cast<float>(std::fmod(time * static_cast<double>(speedPerSecond), glm::two_pi<double>()));
}

} // namespace

// One visible mesh or terrain of the current frame. The mesh pointer leads into meshes_ and is
// held while further get() calls are made, so entries there must keep their address until the
// frame is drawn.
struct WorldRenderer::Item {
    Look look;
    const GpuMesh* mesh;
    GLuint texture;
    Surface surface;
    bool translucent;
    float distance; // of its origin from the eye
    float radius;   // of its bounding sphere in the world
    MeshInstance instance;
};

WorldRenderer::WorldRenderer(GlDialect dialect, const std::filesystem::path& textureFolder)
    : world_{GlProgram::build(kWorldShader, dialect), GlProgram::build(kWorldShader, dialect, kTexturedDefine),
             GlProgram::build(kWorldShader, dialect, kFoliageDefines),
             GlProgram::build(kWorldShader, dialect, kTerrainDefines),
             GlProgram::build(kWorldShader, dialect, kWaterDefine)},
      sky_(GlProgram::build(kSkyShader, dialect)), particles_(GlProgram::build(kParticleShader, dialect)),
      shadows_(GlProgram::build(kParticleShader, dialect, kShadowDefine)),
      shapedShadows_(GlProgram::build(kParticleShader, dialect, kShapedShadowDefines)),
      silhouette_(GlProgram::build(kWorldShader, dialect, kSilhouetteDefine)),
      textures_(textureFolder, TextureCache::Wrap::Repeat), edgeFilter_(GlProgram::build(kEdgeFilterShader, dialect)) {
    makeSkyDome();
    glGenVertexArrays(1, &filterArray_);
    glGenVertexArrays(1, &spotArray_);
    glGenBuffers(1, &spotBuffer_);
    glBindVertexArray(spotArray_);
    glBindBuffer(GL_ARRAY_BUFFER, spotBuffer_);
    const GLsizei stride = sizeof(SpotVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpotVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpotVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SpotVertex, color)));
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    freePicture();
    glDeleteRenderbuffers(1, &keptColor_);
    glDeleteFramebuffers(1, &kept_);
    glDeleteTextures(1, &silhouetteTexture_);
    glDeleteFramebuffers(1, &silhouetteFramebuffer_);
    glDeleteBuffers(1, &spotBuffer_);
    glDeleteVertexArrays(1, &spotArray_);
    glDeleteBuffers(1, &skyVertices_);
    glDeleteBuffers(1, &skyIndices_);
    glDeleteVertexArrays(1, &skyArray_);
    glDeleteVertexArrays(1, &filterArray_);
}

bool WorldRenderer::valid() const {
    return sky_.valid() && particles_.valid() && shadows_.valid() && shapedShadows_.valid() && silhouette_.valid() &&
           edgeFilter_.valid() &&
           std::all_of(world_.begin(), world_.end(), [](const GlProgram& p) { return p.valid(); });
}

void WorldRenderer::draw(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials, glm::ivec2 viewport,
                         const RenderOptions& options) {
    options_ = options;
    // The filtered picture goes back where the world was asked for: the window, or a scaled target.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The size test comes before bindPicture(), so no texture of zero size is made. When this ends
    // up false, the target is still bound and drawWorld() draws straight into it.
    const bool filtered =
        scene.camera && viewport.x > 0 && viewport.y > 0 && bindPicture(viewport, static_cast<GLuint>(target));
    drawWorld(scene, meshes, materials, viewport);
    if (filtered) drawFilteredPicture(viewport, static_cast<GLuint>(target));
}

// Makes the off-screen picture the render target, building it on first use and again whenever the
// viewport changes size. Returns false, with the caller's target bound, when the world is to be
// drawn directly. A failure is remembered in pictureFailed_, so it is logged once and not retried
// every frame.
bool WorldRenderer::bindPicture(glm::ivec2 viewport, GLuint target) {
    if (!options_.smoothEdges || pictureFailed_) {
        if (picture_) freePicture(); // a quality without the filter keeps no window-sized picture for it
        return false;
    }
    if (picture_ && pictureSize_ != viewport) freePicture();
    if (!picture_) {
        glGenFramebuffers(1, &picture_);
        glBindFramebuffer(GL_FRAMEBUFFER, picture_);
        glGenTextures(1, &pictureColor_);
        glBindTexture(GL_TEXTURE_2D, pictureColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport.x, viewport.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has no mipmaps, and GL's default minifying filter would need them. Clamping
        // keeps the filter from reading the opposite edge when it samples beyond the border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureColor_, 0);
        glGenRenderbuffers(1, &pictureDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, viewport.x, viewport.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
        pictureSize_ = viewport;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::error("the world cannot be drawn off screen here; its edges stay unsmoothed");
            pictureFailed_ = true;
            freePicture();
            // Deleting the bound framebuffer makes GL fall back to framebuffer 0, which need not
            // be the target, so the target is bound again.
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, picture_);
    return true;
}

void WorldRenderer::drawFilteredPicture(glm::ivec2 viewport, GLuint target) const {
    // The target has to replace the picture before the picture is sampled, as GL leaves reading a
    // texture that is being drawn into undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, viewport.x, viewport.y);
    // drawWorld() leaves depth testing and blending on, and either could keep the copy from fully
    // replacing what the target holds.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    edgeFilter_.use();
    glUniform1i(edgeFilter_.uniform("uScene"), 0);
    // The step from one pixel to the next in texture coordinates: at 1280 x 720 about 0.00078
    // across and 0.00139 down.
    glUniform2f(edgeFilter_.uniform("uTexel"), 1.0f / static_cast<float>(viewport.x),
                1.0f / static_cast<float>(viewport.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictureColor_);
    glBindVertexArray(filterArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void WorldRenderer::keepPicture(glm::ivec2 viewport) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (kept_ && keptSize_ != viewport) {
        glDeleteRenderbuffers(1, &keptColor_);
        glDeleteFramebuffers(1, &kept_);
        kept_ = keptColor_ = 0;
    }
    if (!kept_) {
        glGenFramebuffers(1, &kept_);
        glBindFramebuffer(GL_FRAMEBUFFER, kept_);
        glGenRenderbuffers(1, &keptColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, keptColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, viewport.x, viewport.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor_);
        keptSize_ = viewport;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_);
    glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

bool WorldRenderer::drawKeptPicture(glm::ivec2 viewport) {
    if (!kept_ || keptSize_ != viewport) return false;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_);
    glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

void WorldRenderer::freePicture() {
    glDeleteTextures(1, &pictureColor_);
    glDeleteRenderbuffers(1, &pictureDepth_);
    glDeleteFramebuffers(1, &picture_);
    // The zero in picture_ is what tells bindPicture() to build a new one, and it makes a second
    // call harmless.
    picture_ = pictureColor_ = pictureDepth_ = 0;
}

void WorldRenderer::makeSkyDome() {
    // Cut finely enough for the sun and the clouds, which the sky's shader works out per vertex; only the upper
    // half and a band below the horizon: under it the sky is its horizon colour, which the picture is cleared to.
    constexpr int kAround = 32;
    constexpr int kUp = 9;                          // rows from the zenith down to the lowest
    constexpr float kLowest = glm::radians(100.0f); // from the zenith
    std::vector<glm::vec3> positions;
    for (int j = 0; j <= kUp; ++j) {
        const float polar = kLowest * static_cast<float>(j) / kUp;
        for (int i = 0; i <= kAround; ++i) {
            const float azimuth = glm::two_pi<float>() * static_cast<float>(i) / kAround;
            positions.emplace_back(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth));
        }
    }
    std::vector<uint32_t> indices;
    for (int j = 0; j < kUp; ++j)
        for (int i = 0; i < kAround; ++i) {
            const auto at = [](int a, int b) { return static_cast<uint32_t>(b * (kAround + 1) + a); };
            indices.insert(indices.end(),
                           {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    glGenVertexArrays(1, &skyArray_);
    glBindVertexArray(skyArray_);
    glGenBuffers(1, &skyVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(glm::vec3)), positions.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glGenBuffers(1, &skyIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    skyIndexCount_ = static_cast<GLsizei>(indices.size());
    glBindVertexArray(0);
}

void WorldRenderer::drawWorld(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials,
                              glm::ivec2 viewport) {
    const auto clearTarget = [&] {
        glViewport(0, 0, viewport.x, viewport.y);
        glm::vec3 clear = scene.camera ? scene.camera->backgroundColor : glm::vec3(0.0f);
        if (scene.camera && scene.sky) clear = scene.sky->horizonColor;
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    if (!scene.camera || !valid() || viewport.x <= 0 || viewport.y <= 0) {
        clearTarget();
        return;
    }

    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    const glm::mat4 viewProjection = scene.camera->projectionMatrix(aspect) * scene.camera->viewMatrix() *
                                     glm::translate(glm::mat4(1.0f), -scene.cameraOffset);
    const glm::vec3 eye = glm::vec3(scene.cameraWorld[3]) + scene.cameraOffset;
    const View view{.frustum = Frustum::fromViewProjection(viewProjection),
                    .eye = eye,
                    .pixelsPerUnitAtOne = static_cast<float>(viewport.y) * 0.5f /
                                          std::tan(glm::radians(scene.camera->fieldOfView) * 0.5f)};
    std::vector<Item> items = collectItems(scene, view, meshes, materials);
    collectTerrains(scene, view, items);

    std::vector<Batch> opaque, translucent;
    batchItems(items, opaque, translucent);
    const std::vector<Silhouette> silhouettes =
        options_.shadows && options_.shapedShadows ? collectSilhouettes(scene, eye, meshes) : std::vector<Silhouette>{};
    meshes_.uploadInstances(instances_);
    // Before anything of the picture: software GL then renders the picture in one piece, not split where the
    // silhouettes' target is switched to and back.
    if (!silhouettes.empty()) {
        GLint target = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        drawSilhouettes(silhouettes, static_cast<GLuint>(target));
    }
    clearTarget();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // our outward winding turns clockwise through the mirrored view (Camera::viewMatrix)
    glDisable(GL_BLEND);
    drawBatches(opaque, scene, viewProjection, eye);
    if (scene.sky && options_.sky) drawSky(scene, viewProjection, eye);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::vector<SpotVertex> spots;
    if (options_.shadows) addShadows(scene, eye, silhouettes, spots);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    drawSpots(shadows_, spots, viewProjection);
    if (!silhouettes.empty()) {
        spots.clear();
        addShapedShadows(scene, eye, silhouettes, spots);
        shapedShadows_.use();
        glUniform1i(shapedShadows_.uniform("uShapes"), 0);
        glUniform2f(shapedShadows_.uniform("uTile"), 1.0f / kSilhouetteTiles,
                    1.0f / static_cast<float>(kSilhouetteTiles * kTilePixels));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, silhouetteTexture_);
        drawSpots(shapedShadows_, spots, viewProjection);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    drawBatches(translucent, scene, viewProjection, eye);
    spots.clear();
    if (options_.particles) addParticles(scene, spots);
    drawSpots(particles_, spots, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    meshes_.releaseUnshared();
}

void WorldRenderer::batchItems(std::vector<Item>& items, std::vector<Batch>& opaque, std::vector<Batch>& translucent) {
    // Opaque: one instanced draw per look, mesh, texture and surface, near to far inside it, and the draws ordered
    // by how far their nearest member reaches, so small near things go first and large ground last: software GL
    // skips the shading of hidden fragments only when what hides them was drawn before. Translucent: far to near,
    // one by one.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.translucent != b.translucent) return !a.translucent;
        if (a.translucent) return a.distance > b.distance;
        // The surface is part of the key because its uniforms are set once per batch. Equal keys
        // end up next to each other, so the loop below need compare each item with the last batch
        // alone.
        return std::tie(a.look, a.mesh, a.texture, a.surface, a.distance) <
               std::tie(b.look, b.mesh, b.texture, b.surface, b.distance);
    });
    instances_.clear();
    std::vector<float> reach; // per opaque batch: the smallest far extent of its members
    for (const Item& item : items) {
        std::vector<Batch>& list = item.translucent ? translucent : opaque;
        const bool joins = !item.translucent && !list.empty() && list.back().look == item.look &&
                           list.back().mesh == item.mesh && list.back().texture == item.texture &&
                           list.back().surface == item.surface;
        if (joins) {
            ++list.back().count;
            // The nearest member need not have the smallest reach: one at distance 4 with radius
            // 10 reaches 14, one at distance 6 with radius 1 reaches 7, and the batch counts as 7.
            reach.back() = std::min(reach.back(), item.distance + item.radius);
        } else {
            list.push_back({item.look, item.mesh, item.texture, item.surface, instances_.size(), 1});
            if (!item.translucent) reach.push_back(item.distance + item.radius);
        }
        // Runs for every item in sorted order, so a batch's members lie side by side starting at
        // its first index.
        instances_.push_back(item.instance);
    }
    // Sorts indices, since reach and opaque are parallel lists. Moving the batches leaves
    // instances_ alone, so their ranges stay right. Crates reaching 7 are drawn before ground
    // reaching 100.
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
    items.reserve(scene.meshes.size() + scene.terrains.size());
    for (const RenderScene::MeshItem& m : scene.meshes) {
        const MeshData* full = meshes.find(m.renderer->mesh);
        const glm::mat3 linear(m.world);
        // A zero scale draws nothing and has no normal matrix.
        if (!full || std::abs(glm::determinant(linear)) < 1e-12f) continue;
        const glm::vec3 centre(m.world[3]);
        const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        // Waves lift water above its mesh.
        const float rise = m.water && options_.waterWaves ? std::abs(m.water->waveHeight) : 0.0f;
        const float radius = meshes_.get(*full).radius * scale + rise;
        if (!view.frustum.mayContainSphere(centre, radius)) continue;
        const float distance = glm::distance(centre, view.eye);
        // Software GL pays for every triangle: round shapes that look small get the coarse cut.
        const bool small = radius * view.pixelsPerUnitAtOne < kLowDetailPixels * std::max(distance, 1e-3f);
        const MeshData* data = small ? meshes.find(m.renderer->mesh, MeshDetail::Low) : full;
        const Material* material = materials.find(m.renderer->material);
        if (!material) material = &materials.defaultMaterial();
        glm::vec4 color = material->color * glm::vec4(m.renderer->color, 1.0f);
        color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(kFlashWhite), m.flash), color.a);
        // A thing the camera has come inside (a tree's crown, a rock) is seen through rather than filling the view.
        if (radius < kSeenThroughLargest && distance < radius + kNearMargin && !m.water &&
            eyeInside(meshes_.get(*full), m.world, view.eye))
            color.a = std::min(color.a, kSeenThrough);
        const GLuint texture = textures_.get(material->mainTexture);
        Look look = texture ? Look::Textured : Look::Plain;
        Surface surface;
        if (m.water) {
            look = Look::Water;
            surface.component = m.water;
        } else if (m.foliage && texture) {
            look = Look::Foliage;
            surface.values = {m.foliage->alphaCutoff, options_.foliageSway ? m.foliage->swayAmount : 0.0f,
                              m.foliage->swaySpeed};
        }
        items.push_back({.look = look,
                         .mesh = &meshes_.get(*data),
                         .texture = look == Look::Water ? 0 : texture,
                         .surface = surface,
                         .translucent = color.a < 1.0f,
                         .distance = distance,
                         .radius = radius,
                         .instance = {m.world, glm::transpose(glm::inverse(linear)), color}});
    }
    return items;
}

// Adds the terrains in view to the items that collectItems() gathered, with the same culling but
// no coarse mesh and always as opaque.
void WorldRenderer::collectTerrains(const RenderScene& scene, const View& view, std::vector<Item>& items) {
    for (const RenderScene::TerrainItem& t : scene.terrains) {
        const glm::mat3 linear(t.world);
        if (std::abs(glm::determinant(linear)) < 1e-12f) continue;
        const GpuMesh& mesh = meshes_.get(t.terrain->mesh());
        const glm::vec3 centre(t.world[3]);
        const float radius =
            mesh.radius * std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        if (!view.frustum.mayContainSphere(centre, radius)) continue;
        // Without both textures (reported when they failed to load) the ground shows the grass alone, or its plain
        // colour.
        static const TextureCache::GroundBlend kGrassOnly;
        const TextureCache::GroundBlend& blend =
            options_.terrainBlend ? textures_.getGroundBlend(t.terrain->grassTexture.name, t.terrain->dirtTexture.name)
                                  : kGrassOnly;
        const GLuint texture = blend.texture ? blend.texture : textures_.get(t.terrain->grassTexture.name);
        const Surface surface{.component = t.terrain, .values = {blend.dirtMean.r, blend.dirtMean.g, blend.dirtMean.b}};
        // Without a blend the Surface stays empty, as the plain and textured looks read nothing
        // from it. Terrains sharing a mesh and texture can then still join one batch.
        items.push_back(
            {.look = blend.texture ? Look::Terrain : (texture ? Look::Textured : Look::Plain),
             .mesh = &mesh,
             .texture = texture,
             .surface = blend.texture ? surface : Surface{},
             .translucent = false,
             .distance = glm::distance(centre, view.eye),
             .radius = radius,
             .instance = {t.world, glm::transpose(glm::inverse(linear)), glm::vec4(t.terrain->color, 1.0f)}});
    }
}

// Sets what is the same for a whole pass. Uniforms belong to a program, so drawBatches() calls
// this at each change of program.
void WorldRenderer::setWorldUniforms(const GlProgram& program, const RenderScene& scene,
                                     const glm::mat4& viewProjection, const glm::vec3& eye) const {
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    // Without a sun the direction is a mere placeholder, since the black sun colour cancels its
    // light.
    const glm::vec3 sunDirection = scene.sun ? scene.sun->direction() : glm::vec3(0, -1, 0);
    const glm::vec3 sunColor = scene.sun ? scene.sun->color * scene.sun->intensity : glm::vec3(0.0f);
    const glm::vec3 ambient = scene.sun ? scene.sun->ambientColor : kAmbientWithoutSun;
    glUniform3fv(program.uniform("uSunDirection"), 1, glm::value_ptr(sunDirection));
    glUniform3fv(program.uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(ambient));
    const Fog* sceneFog = options_.fog ? scene.fog : nullptr;
    const glm::vec2 fog = sceneFog ? sceneFog->startAndInverseRange() : glm::vec2(0.0f); // 0: never any fog
    const glm::vec3 fogColor = sceneFog ? sceneFog->color : glm::vec3(0.0f);
    glUniform2fv(program.uniform("uFog"), 1, glm::value_ptr(fog));
    glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(fogColor));
    glUniform1i(program.uniform("uTexture"), 0);
    // Makes unit 0 active, so that the texture binds in drawBatches() land on the unit uTexture
    // reads.
    glActiveTexture(GL_TEXTURE0);
}

void WorldRenderer::setSurfaceUniforms(const GlProgram& program, const Batch& batch, double time) const {
    switch (batch.look) {
    case Look::Foliage: {
        // The order must match the values collectItems() stores: cutoff, sway amount, sway speed.
        const auto [cutoff, amount, speed] = batch.surface.values;
        glUniform1f(program.uniform("uAlphaCutoff"), cutoff);
        glUniform2f(program.uniform("uSway"), amount, radiansOfWrapped(time, speed));
        break;
    }
    case Look::Water: {
        // The look tells what the component pointer is: collectItems() stores a WaterSurface for
        // water, collectTerrains() a TerrainRenderer for terrain.
        const auto* water = static_cast<const WaterSurface*>(batch.surface.component);
        glm::vec4 waves(water->shaderWaves(), water->wrappedTime(time));
        if (!options_.waterWaves) waves.x = 0.0f; // no height: flat
        glUniform4fv(program.uniform("uWaves"), 1, glm::value_ptr(waves));
        glUniform3fv(program.uniform("uDeepColor"), 1, glm::value_ptr(water->deepColor));
        glUniform3fv(program.uniform("uGlancingColor"), 1, glm::value_ptr(water->glancingColor));
        break;
    }
    case Look::Terrain: {
        const auto* terrain = static_cast<const TerrainRenderer*>(batch.surface.component);
        // Cosines fall as slopes steepen, so full is the smaller number. A dirtAngle of 30 blends
        // from 22 to 38 degrees, giving a start of about 0.927 and a full of about 0.788.
        const float full = std::cos(glm::radians(terrain->dirtAngle + kDirtBlendDegrees));
        // Without the clamp, an angle of 5 would give cos(-3°), the same as 3 degrees, instead of
        // starting on flat ground.
        const float start = std::cos(glm::radians(std::max(terrain->dirtAngle - kDirtBlendDegrees, 0.0f)));
        // Zero and negative sizes become 0.001, which keeps the reciprocal finite and at most
        // 1000.
        const float tile = terrain->tileSize > 1e-3f ? terrain->tileSize : 1e-3f;
        glUniform4f(program.uniform("uTerrain"), full, start, terrain->shoreHeight, 1.0f / tile);
        glUniform3fv(program.uniform("uDirtColor"), 1, batch.surface.values.data());
        break;
    }
    default:
        break;
    }
}

void WorldRenderer::drawBatches(const std::vector<Batch>& batches, const RenderScene& scene,
                                const glm::mat4& viewProjection, const glm::vec3& eye) const {
    const GlProgram* current = nullptr;
    for (const Batch& batch : batches) {
        const GlProgram& program = world_[static_cast<size_t>(batch.look)];
        // Neighbouring batches often share a program, but ordering by reach can mix looks, so a
        // program may come up more than once in a pass.
        if (&program != current) {
            setWorldUniforms(program, scene, viewProjection, eye);
            current = &program;
        }
        setSurfaceUniforms(program, batch, scene.time);
        // These GL versions have no base instance in the draw call, so the batch's first instance
        // is given when its mesh is bound.
        meshes_.bind(*batch.mesh, batch.first);
        if (batch.texture) glBindTexture(GL_TEXTURE_2D, batch.texture);
        // Leaves and reeds are single sheets seen from both sides.
        if (batch.look == Look::Foliage) glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        if (batch.look == Look::Foliage) glEnable(GL_CULL_FACE);
    }
}

void WorldRenderer::drawSky(const RenderScene& scene, const glm::mat4& viewProjection, const glm::vec3& eye) {
    // Last among the opaque draws and at the far plane, so only the pixels nothing covers are shaded.
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(sky_.uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(sky_.uniform("uZenithColor"), 1, glm::value_ptr(scene.sky->zenithColor));
    glUniform3fv(sky_.uniform("uHorizonColor"), 1, glm::value_ptr(scene.sky->horizonColor));
    glUniform1f(sky_.uniform("uExponent"), scene.sky->safeExponent());
    const glm::vec3 toSun = scene.sun ? -scene.sun->direction() : glm::vec3(0, 1, 0);
    const glm::vec3 sunColor = scene.sun ? scene.sun->color : glm::vec3(0.0f);
    glUniform3fv(sky_.uniform("uToSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(sky_.uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    const GLuint clouds = scene.sky->cloudTexture.empty() ? 0 : textures_.get(scene.sky->cloudTexture);
    // The clouds drift across one texture's width in a few minutes: wrapped in double precision, like the sway.
    const float drift = static_cast<float>(std::fmod(scene.time * kCloudDrift, 1.0));
    glUniform4f(sky_.uniform("uCloud"), std::clamp(scene.sky->cloudCover, 0.0f, 1.0f), drift, drift * 0.4f,
                clouds ? 1.0f : 0.0f);
    glUniform3fv(sky_.uniform("uCloudColor"), 1, glm::value_ptr(scene.sky->cloudColor));
    glUniform1i(sky_.uniform("uClouds"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // seen from inside
    glBindVertexArray(skyArray_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

namespace {

// How much a far spot fades into the fog with the ground it lies on.
float fogAt(const RenderScene& scene, bool fog, const glm::vec3& point, const glm::vec3& eye) {
    return scene.fog && fog ? scene.fog->amountAt(glm::distance(point, eye)) : 0.0f;
}

// Two directions along the ground of normal n.
std::pair<glm::vec3, glm::vec3> groundAxes(const glm::vec3& n) {
    const glm::vec3 u =
        glm::normalize(std::abs(n.z) < 0.9f ? glm::cross(n, glm::vec3(0, 0, 1)) : glm::cross(n, glm::vec3(1, 0, 0)));
    return {u, glm::cross(n, u)};
}

} // namespace

std::vector<WorldRenderer::Silhouette> WorldRenderer::collectSilhouettes(const RenderScene& scene, const glm::vec3& eye,
                                                                         MeshLibrary& meshes) {
    std::vector<size_t> order;
    for (size_t i = 0; i < scene.shadows.size(); ++i) {
        const BlobShadow::Spot& spot = scene.shadows[i];
        if (spot.meshCount > 0 && spot.opacity > 0.0f && glm::distance(spot.point, eye) < kShapedReach)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return glm::distance(scene.shadows[a].point, eye) < glm::distance(scene.shadows[b].point, eye);
    });
    const glm::vec3 toSun = scene.sun ? -scene.sun->direction() : glm::vec3(0, 1, 0);
    std::vector<Silhouette> out;
    for (const size_t index : order) {
        if (out.size() == static_cast<size_t>(kSilhouetteTiles * kSilhouetteTiles)) break;
        const BlobShadow::Spot& spot = scene.shadows[index];
        Silhouette s{
            .spot = index,
            .tile = {static_cast<int>(out.size()) % kSilhouetteTiles, static_cast<int>(out.size()) / kSilhouetteTiles},
            .lightViewProjection = glm::mat4(1.0f),
            .centre = glm::vec3(0.0f),
            .radius = 0.0f,
            .first = instances_.size(),
            .meshes = {}};
        // The caster's bounds: around the mean of its parts' origins, holding every part's sphere.
        std::vector<std::pair<glm::vec3, float>> parts;
        for (size_t m = spot.firstMesh; m < spot.firstMesh + spot.meshCount; ++m) {
            const RenderScene::MeshItem& item = scene.meshes[m];
            const MeshData* data = meshes.find(item.renderer->mesh, MeshDetail::Low);
            const glm::mat3 linear(item.world);
            if (!data || std::abs(glm::determinant(linear)) < 1e-12f) continue;
            const GpuMesh& mesh = meshes_.get(*data);
            const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
            parts.emplace_back(glm::vec3(item.world[3]), mesh.radius * scale);
            s.meshes.push_back(&mesh);
            instances_.push_back({item.world, glm::transpose(glm::inverse(linear)), glm::vec4(1.0f)});
        }
        if (parts.empty()) continue;
        for (const auto& [at, r] : parts)
            s.centre += at / static_cast<float>(parts.size());
        for (const auto& [at, r] : parts)
            s.radius = std::max(s.radius, glm::distance(at, s.centre) + r);
        const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::mat4 view = glm::lookAt(s.centre + toSun * (2.0f * s.radius), s.centre, up);
        s.lightViewProjection = glm::ortho(-s.radius, s.radius, -s.radius, s.radius, 0.0f, 4.0f * s.radius) * view;
        out.push_back(std::move(s));
    }
    return out;
}

void WorldRenderer::drawSilhouettes(const std::vector<Silhouette>& silhouettes, GLuint target) {
    constexpr int kSide = kSilhouetteTiles * kTilePixels;
    if (!silhouetteFramebuffer_) {
        glGenTextures(1, &silhouetteTexture_);
        glBindTexture(GL_TEXTURE_2D, silhouetteTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSide, kSide, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &silhouetteFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, silhouetteFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, silhouetteTexture_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, silhouetteFramebuffer_);
    glViewport(0, 0, kSide, kSide);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    silhouette_.use();
    for (const Silhouette& s : silhouettes) {
        glViewport(s.tile.x * kTilePixels, s.tile.y * kTilePixels, kTilePixels, kTilePixels);
        glUniformMatrix4fv(silhouette_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(s.lightViewProjection));
        for (size_t k = 0; k < s.meshes.size(); ++k) {
            meshes_.bind(*s.meshes[k], s.first + k);
            glDrawElementsInstanced(GL_TRIANGLES, s.meshes[k]->indexCount, GL_UNSIGNED_INT, nullptr, 1);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void WorldRenderer::addShapedShadows(const RenderScene& scene, const glm::vec3& eye,
                                     const std::vector<Silhouette>& silhouettes,
                                     std::vector<SpotVertex>& vertices) const {
    const glm::vec3 toSun = scene.sun ? -scene.sun->direction() : glm::vec3(0, 1, 0);
    for (const Silhouette& s : silhouettes) {
        const BlobShadow::Spot& spot = scene.shadows[s.spot];
        const glm::vec3 n = glm::normalize(spot.normal);
        const float facing = glm::dot(toSun, n);
        if (facing < 0.1f) continue; // the sun at or below this ground's horizon
        // Where the caster's centre falls on the ground's plane, along the sun; the quad holds its whole shade,
        // as long along the sun as a low sun draws it out and no wider than the caster.
        const glm::vec3 hit = s.centre - toSun * (glm::dot(s.centre - spot.point, n) / facing);
        const glm::vec3 away = toSun - n * facing; // the sun's way along the ground
        const auto [u, v] = glm::length(away) > 1e-3f
                                ? std::pair(glm::cross(n, glm::normalize(away)), glm::normalize(away))
                                : groundAxes(n);
        const float across = s.radius * 1.1f, along = s.radius / std::max(facing, 0.2f) * 1.1f;
        const float alpha = spot.opacity * (1.0f - fogAt(scene, options_.fog, hit, eye));
        if (alpha <= 0.0f) continue;
        const glm::vec2 origin = glm::vec2(s.tile) / static_cast<float>(kSilhouetteTiles);
        for (const glm::vec2& c : kSpotCorners) {
            const glm::vec3 at = hit + u * (c.x * across) + v * (c.y * along);
            const glm::vec4 light = s.lightViewProjection * glm::vec4(at, 1.0f);
            vertices.push_back(
                {at + n * kShadowLift, glm::vec2(light) * 0.5f + 0.5f, glm::vec4(origin.x, origin.y, 0.0f, alpha)});
        }
    }
}

void WorldRenderer::addShadows(const RenderScene& scene, const glm::vec3& eye,
                               const std::vector<Silhouette>& silhouettes, std::vector<SpotVertex>& vertices) const {
    for (size_t i = 0; i < scene.shadows.size(); ++i) {
        const BlobShadow::Spot& spot = scene.shadows[i];
        if (std::any_of(silhouettes.begin(), silhouettes.end(), [&](const Silhouette& s) { return s.spot == i; }))
            continue; // drawn in its own shape
        // Far shadows fade into the fog with the ground they lie on.
        const float alpha = spot.opacity * (1.0f - fogAt(scene, options_.fog, spot.point, eye));
        if (alpha <= 0.0f) continue;
        const glm::vec3 n = glm::normalize(spot.normal);
        const auto [u, v] = groundAxes(n);
        const glm::vec3 centre = spot.point + n * kShadowLift;
        for (const glm::vec2& c : kSpotCorners)
            vertices.push_back({centre + (u * c.x + v * c.y) * spot.radius, c, glm::vec4(0, 0, 0, alpha)});
    }
}

void WorldRenderer::addParticles(const RenderScene& scene, std::vector<SpotVertex>& vertices) const {
    // The camera's own axes turn every square to face the view. Normalising keeps a scaled camera
    // from resizing the particles.
    const glm::vec3 right = glm::normalize(glm::vec3(scene.cameraWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(scene.cameraWorld[1]));
    for (const ParticleSystem* system : scene.particles) {
        const float half = system->startSize * 0.5f;
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Fades out over its life.
            const glm::vec4 color(system->startColor, 1.0f - p.age / std::max(p.lifetime, 1e-6f));
            for (const glm::vec2& c : kSpotCorners)
                vertices.push_back({p.position + (right * c.x + up * c.y) * half, c, color});
        }
    }
}

// Draws shadows or particles as loose triangles. Blending, depth mask and polygon offset are the
// caller's business; an empty list returns before touching any state.
void WorldRenderer::drawSpots(const GlProgram& program, const std::vector<SpotVertex>& vertices,
                              const glm::mat4& viewProjection) {
    if (vertices.empty()) return;
    glDisable(GL_CULL_FACE);
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(spotArray_);
    glBindBuffer(GL_ARRAY_BUFFER, spotBuffer_);
    // Replaces the buffer's whole content, so shadows and particles can use the same buffer one
    // after the other within a frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpotVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

} // namespace mallard
