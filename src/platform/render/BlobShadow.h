#pragma once

#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace mallard {

class PhysicsWorld;

// A soft round shadow on the ground under its object, the shade a character or a thing standing on the ground
// casts at midday. The ground is what a ray straight down from the object's position meets first (triggers such
// as water volumes let it through); the shadow fades as the object rises and is gone maxHeight above the ground.
// A shaped shadow is drawn, where the graphics quality allows it, as the object's own meshes cast along the sun
// (so it moves away from under a flying object as it rises); elsewhere as the disc.
class BlobShadow : public Component {
    MALLARD_COMPONENT(BlobShadow)

public:
    float radius = 0.5f;  // on the ground, world units before the object's scale
    float opacity = 0.5f; // darkness at the centre when the object stands on the ground
    float maxHeight = 6.0f;
    bool shaped = false;

    // One shadow as the shell draws it: a disc on the ground, darkest at its centre.
    struct Spot {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f}; // of the ground, so the disc lies on slopes
        float radius = 0.0f;
        float opacity = 0.0f;
        // Shaped: the caster's meshes, a range of RenderScene::meshes (empty for a disc), and its origin.
        size_t firstMesh = 0;
        size_t meshCount = 0;
        glm::vec3 caster{0.0f};
    };
    // The shadow of an object placed at `world`, or none when no ground lies within maxHeight below it.
    std::optional<Spot> spotBelow(const PhysicsWorld& physics, const glm::mat4& world) const;
};

} // namespace mallard
