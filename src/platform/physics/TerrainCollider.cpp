/*
 * Builds a Heightfield from the component's height grid when the body is enabled. prepare rejects
 * bad fields with a logged reason, then folds the object's position and scale into a copy of the
 * data, so the fields stay in local units for the next enable. shape_ is replaced only once the
 * checks have passed.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace mallard {

MALLARD_DEFINE_COMPONENT(TerrainCollider, {.fields = {field<&TerrainCollider::samplesX>("samplesX").range(2, 4096),
                                                      field<&TerrainCollider::samplesZ>("samplesZ").range(2, 4096),
                                                      field<&TerrainCollider::cellSize>("cellSize").range(0.001, 10000),
                                                      field<&TerrainCollider::heights>("heights")}});

bool TerrainCollider::prepare() {
    const auto fail = [this](const std::string& why) {
        Log::error(describe() + ": " + why + "; it takes no part in collisions");
        return false;
    };
    if (samplesX < 2 || samplesZ < 2) return fail("samplesX and samplesZ must be at least 2");
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) return fail("cellSize must be positive");
    // Widened before multiplying, so large sample counts do not overflow int32_t.
    const size_t expected = static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ);
    if (heights.size() != expected)
        return fail("heights has " + std::to_string(heights.size()) + " values where samplesX * samplesZ is " +
                    std::to_string(expected));
    // A NaN would break the ordering that minmax_element needs for the bounds.
    if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); }))
        return fail("heights holds a value that is not a number");
    // With abs a mirrored object keeps its terrain unflipped: a height of 2 under y scale -3
    // becomes 6.
    const glm::vec3 scale = glm::abs(worldScale(transform()));
    Heightfield::Desc desc{.origin = transform().position(),
                           .samplesX = samplesX,
                           .samplesZ = samplesZ,
                           .cellSizeX = cellSize * scale.x,
                           .cellSizeZ = cellSize * scale.z,
                           .heights = heights};
    for (float& h : desc.heights)
        h *= scale.y;
    // Queries divide by the cell sizes, so zero is refused; a y scale of 0 passes and gives flat
    // ground.
    if (!(desc.cellSizeX > 0.0f) || !(desc.cellSizeZ > 0.0f)) return fail("its object is scaled to zero");
    shape_ = std::make_unique<Heightfield>(std::move(desc));
    return true;
}

} // namespace mallard
