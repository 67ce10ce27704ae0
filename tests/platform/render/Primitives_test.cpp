/*
 * Builds each named primitive and checks its size, centring, winding and normals from the raw
 * vertices and indices. The name goes through primitiveNamed first, and its result, empty for an
 * unknown name, feeds makePrimitive.
 */
#include "platform/render/Primitives.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace mallard {
namespace {

struct Extent {
    // The bounds start inside out, so the first vertex replaces both; a mesh without vertices
    // would keep a negative size.
    glm::vec3 min{1e9f}, max{-1e9f};
};

Extent extentOf(const MeshData& mesh) {
    Extent e;
    for (const Vertex& v : mesh.vertices) {
        e.min = glm::min(e.min, v.position);
        e.max = glm::max(e.max, v.position);
    }
    return e;
}

TEST(Primitives, ShapesHaveTheDocumentedSizeAndFaceOutward) {
    const struct {
        const char* name;
        glm::vec3 size;
    } cases[] = {{"Box", {1, 1, 1}},  {"Sphere", {1, 1, 1}},  {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 2, 1}},
                 {"Cone", {1, 1, 1}}, {"Plane", {10, 0, 10}}, {"Grid", {10, 0, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto primitive = primitiveNamed(c.name);
        ASSERT_TRUE(primitive);
        const MeshData mesh = makePrimitive(*primitive);
        ASSERT_GT(mesh.triangleCount(), 0u);
        const Extent e = extentOf(mesh);
        for (int i = 0; i < 3; ++i) {
            // Maximum minus minimum is the size, and maximum plus minimum is twice the centre. A
            // capsule reaching from -1 to 1 in y gives 2 and 0.
            EXPECT_NEAR(e.max[i] - e.min[i], c.size[i], 1e-5f);
            EXPECT_NEAR(e.max[i] + e.min[i], 0.0f, 1e-5f); // centred
        }
        int wrongWay = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[t]];
            const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
            const Vertex& d = mesh.vertices[mesh.indices[t + 2]];
            // The length of this cross product is twice the triangle's area. Near zero it has no
            // usable direction, so the facing test below would mean nothing.
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(n), 1e-7f) << "degenerate triangle " << t / 3;
            // Convex shapes around the origin: the winding normal points away from the centre and agrees with
            // the vertex normals that lighting uses. The flat ones face up.
            const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            // The centroid of a flat shape's triangle lies in the shape's own plane, at right
            // angles to its normal, so it cannot tell up from down.
            const glm::vec3 outward = c.size.y == 0.0f ? glm::vec3(0, 1, 0) : centroid;
            if (glm::dot(n, outward) <= 0.0f || glm::dot(n, a.normal) <= 0.0f) ++wrongWay;
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        }
        EXPECT_EQ(wrongWay, 0);
    }
}

TEST(Primitives, OtherNamesAreModelFiles) {
    // Names are case-sensitive: "Box" is a primitive and "box" is not.
    EXPECT_FALSE(primitiveNamed("box"));
    EXPECT_FALSE(primitiveNamed("duck"));
    EXPECT_FALSE(primitiveNamed(""));
}

} // namespace
} // namespace mallard
