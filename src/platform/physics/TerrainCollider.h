#pragma once

#include "platform/physics/Heightfield.h"
#include "platform/physics/PhysicsBody.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mallard {

// Static ground from a grid of heights: sample (i, j) stands at the object's position plus
// (i * cellSize, heights[j * samplesX + i], j * cellSize), scaled by the object's scale (rotation is not
// applied). Always solid; read once when it joins the world.
class TerrainCollider : public PhysicsBody {
    MALLARD_COMPONENT(TerrainCollider)
public:
    int32_t samplesX = 2;
    int32_t samplesZ = 2;
    float cellSize = 1.0f;
    std::vector<float> heights;

    BodyShape worldShape() const override { return shape_.get(); }
    BodyFlags flags() const override { return {.isTrigger = false, .isStatic = true, .isController = false}; }

protected:
    bool prepare() override;

private:
    std::unique_ptr<Heightfield> shape_;
};

} // namespace mallard
