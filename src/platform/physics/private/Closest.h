#pragma once

#include "platform/physics/Shapes.h"

namespace mallard {

// Closest points between the primitives the collision layer is built of.

struct ClosestPair {
    glm::vec3 onFirst{0.0f};
    glm::vec3 onSecond{0.0f};
    float distanceSquared = 0.0f;
};

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
ClosestPair closestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2);
glm::vec3 closestOnTriangle(const glm::vec3& p, const Triangle& t);
glm::vec3 closestOnBox(const glm::vec3& p, const Box& box);
// First: on the segment; second: on the triangle. Distance 0 when the segment crosses the triangle.
ClosestPair closestSegmentTriangle(const glm::vec3& a, const glm::vec3& b, const Triangle& t);
// First: on the segment; second: on or in the box. Distance 0 when the segment meets the box.
ClosestPair closestSegmentBox(const glm::vec3& a, const glm::vec3& b, const Box& box);
ClosestPair closestSegmentBox(const glm::vec3& a, const glm::vec3& b, const AlignedBox& box);

// Whether two oriented boxes overlap (separating axis test; touching counts).
bool boxesOverlap(const Box& a, const Box& b);

} // namespace mallard
