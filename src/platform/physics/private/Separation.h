#pragma once

#include "platform/physics/Shapes.h"

namespace mallard {

// How far a query capsule (a segment with a radius; a sphere when its ends meet) is from a shape: negative
// when they overlap, then the depth to push the query out along the normal. The normal points from the shape
// towards the query; the point is the nearest one on the shape.
struct Separation {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 point{0.0f};
};

Separation separation(const Capsule& query, const Sphere& shape);
Separation separation(const Capsule& query, const Capsule& shape);
Separation separation(const Capsule& query, const Box& shape);
Separation separation(const Capsule& query, const AlignedBox& shape);
Separation separation(const Capsule& query, const Triangle& shape);

} // namespace mallard
