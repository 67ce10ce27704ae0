/*
 * Builds a triangle mesh once, at the start step, from the heights of the TerrainCollider on the
 * same object. start() passes the collider's sizes and heights to heightfieldMesh(), which rejects
 * unusable input, then lays down vertices row by row and indices that rely on that order. The mesh
 * stays in the heightfield's own space, and placement() gives the object's scale and position
 * separately, so moving the object needs no rebuild.
 */
#include "platform/render/TerrainRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(TerrainRenderer, {.fields = {field<&TerrainRenderer::grassTexture>("grassTexture"),
                                                      field<&TerrainRenderer::dirtTexture>("dirtTexture"),
                                                      field<&TerrainRenderer::tileSize>("tileSize"),
                                                      field<&TerrainRenderer::dirtAngle>("dirtAngle"),
                                                      field<&TerrainRenderer::shoreHeight>("shoreHeight"),
                                                      field<&TerrainRenderer::color>("color")}});

void TerrainRenderer::start() {
    const TerrainCollider* collider = getComponent<TerrainCollider>();
    if (!collider) {
        Log::error(describe() + ": its object has no TerrainCollider to draw; nothing is drawn");
        return;
    }
    auto mesh = heightfieldMesh(collider->samplesX, collider->samplesZ, collider->cellSize, collider->heights);
    if (!mesh) {
        Log::error(describe() + ": the TerrainCollider's heights do not fit its sizes; nothing is drawn");
        return;
    }
    mesh_ = std::make_shared<const MeshData>(std::move(*mesh));
}

glm::mat4 TerrainRenderer::placement() const {
    // The scale applies to a vertex before the translation, so the position itself is not scaled:
    // local x 2 with scale 3 and position 10 lands at 16.
    return glm::scale(glm::translate(glm::mat4(1.0f), transform().position()), worldScale(transform()));
}

std::optional<MeshData> heightfieldMesh(int32_t samplesX, int32_t samplesZ, float cellSize,
                                        const std::vector<float>& heights) {
    // A side with one sample has no cells and would make the slope divisions below divide by zero.
    // The negated test also catches a NaN cellSize.
    if (samplesX < 2 || samplesZ < 2 || !(cellSize > 0.0f) || !std::isfinite(cellSize)) return std::nullopt;
    // Widened before multiplying, so large sizes cannot overflow int32_t.
    if (heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) return std::nullopt;
    if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) return std::nullopt;
    const auto height = [&](int32_t i, int32_t j) {
        // Rows run along x: with samplesX 3, sample (1, 2) is heights[7].
        return heights[static_cast<size_t>(j) * static_cast<size_t>(samplesX) + static_cast<size_t>(i)];
    };
    MeshData mesh;
    mesh.vertices.reserve(heights.size());
    for (int32_t j = 0; j < samplesZ; ++j) {
        for (int32_t i = 0; i < samplesX; ++i) {
            // Central differences (one-sided at the border): the normal of the smooth surface through the samples.
            const int32_t left = std::max(i - 1, 0), right = std::min(i + 1, samplesX - 1);
            const int32_t back = std::max(j - 1, 0), front = std::min(j + 1, samplesZ - 1);
            // Heights 1, 2, 5 with cellSize 2 give slope (5 - 1) / 4 = 1 in the middle and (2 - 1)
            // / 2 = 0.5 at the left border.
            const float dx = (height(right, j) - height(left, j)) / (static_cast<float>(right - left) * cellSize);
            const float dz = (height(i, front) - height(i, back)) / (static_cast<float>(front - back) * cellSize);
            const glm::vec3 position(static_cast<float>(i) * cellSize, height(i, j), static_cast<float>(j) * cellSize);
            // The fixed y of 1 keeps the vector from having zero length. Texture coordinates count
            // samples, not world units.
            mesh.vertices.push_back(
                {position, glm::normalize(glm::vec3(-dx, 1.0f, -dz)), {static_cast<float>(i), static_cast<float>(j)}});
        }
    }
    const auto index = [samplesX](int32_t i, int32_t j) { return static_cast<uint32_t>(j * samplesX + i); };
    mesh.indices.reserve(static_cast<size_t>(samplesX - 1) * static_cast<size_t>(samplesZ - 1) * 6);
    for (int32_t j = 0; j + 1 < samplesZ; ++j) {
        for (int32_t i = 0; i + 1 < samplesX; ++i) {
            // With samplesX 3, cell (0, 0) has corners 0, 1, 4, 3 and yields triangles 0, 3, 4 and
            // 0, 4, 1.
            const uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
            // (d - a) x (c - a) and (c - a) x (b - a) both point up (z x x = +y).
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});
        }
    }
    return mesh;
}

} // namespace mallard
