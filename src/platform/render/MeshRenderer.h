#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace mallard {

// Draws a mesh at its object's transform: a built-in primitive ("Box", "Sphere", "Capsule", "Cylinder", "Cone",
// "Plane") or a model file assets/models/NAME.obj, with a shared material tinted by `color`.
class MeshRenderer : public Component {
    MALLARD_COMPONENT(MeshRenderer)

public:
    MeshAsset mesh{"Box"};
    // Empty: the default white material.
    MaterialAsset material;
    glm::vec3 color{1.0f};
};

} // namespace mallard
