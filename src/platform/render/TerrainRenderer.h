#pragma once

#include "platform/core/Component.h"
#include "platform/render/MeshData.h"

#include <memory>
#include <optional>

namespace mallard {

class TerrainCollider;

// Draws the heightfield of the TerrainCollider on its object, placed as the collider places it (position and
// scale; rotation is not applied), with its heights read at the start step. Gentle ground shows grassTexture;
// slopes steeper than dirtAngle and ground below shoreHeight (the banks of a pond) turn to dirtTexture, with a
// ragged soft edge between them. The textures repeat every tileSize world units.
class TerrainRenderer : public Component {
    MALLARD_COMPONENT(TerrainRenderer)

public:
    TextureAsset grassTexture{"grass"};
    TextureAsset dirtTexture{"dirt"};
    float tileSize = 4.0f;
    float dirtAngle = 28.0f;   // degrees from level
    float shoreHeight = -1e9f; // world height; the default leaves no shore
    glm::vec3 color{1.0f};     // tints both textures

    void start() override;

    // The ground's triangles, or null before the start step or when the collider's heights are unusable (logged).
    // Shared so that a GPU copy can tell when the last user has gone.
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    // Object to world as the collider reads it: the object's position and scale, no rotation.
    glm::mat4 placement() const;

private:
    std::shared_ptr<const MeshData> mesh_;
};

// The ground of a heightfield as triangles in its own space: sample (i, j) at (i * cellSize, height, j * cellSize),
// each cell split along its (i, j)-(i+1, j+1) diagonal as the collider splits it, with smooth normals. None when the
// sizes do not match (fewer than 2 samples a side, a cell size that is not positive, a height count that is not
// samplesX * samplesZ, a height that is not a number).
std::optional<MeshData> heightfieldMesh(int32_t samplesX, int32_t samplesZ, float cellSize,
                                        const std::vector<float>& heights);

} // namespace mallard
