/*
 * Runs short OBJ texts through parseObj and checks the mesh or the logged error. Valid texts cover
 * sharing of corners, relative indices and normals that are absent or huge. Faulty ones must give
 * no mesh and exactly one message.
 */
#include "platform/core/Log.h"
#include "platform/render/ObjModel.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(ObjModel, QuadsFanIntoTrianglesAndCornersAreShared) {
    const char* text = "# a unit square facing +y\n"
                       "o square\nv 0 0 0\nv 0 0 1\nv 1 0 1\nv 1 0 0\n"
                       "vt 0 0\nvt 1 1\nvn 0 1 0\n"
                       "usemtl Grass\ns off\n"
                       "f 1/1/1 2/1/1 3/2/1 4/2/1\n";
    const auto mesh = parseObj(text, "square.obj");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangleCount(), 2u);
    EXPECT_EQ(mesh->vertices.size(), 4u);
    // The face fans out from its first corner, so corners 0 and 2 serve both triangles.
    EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Indices in the text count from 1: the third corner, 3/2/1, takes the second vt, which is (1,
    // 1).
    EXPECT_EQ(mesh->vertices[2].uv, glm::vec2(1, 1));
}

TEST(ObjModel, NegativeIndicesAndMissingNormals) {
    // Relative indices count back from the last vertex read; corners without normals get the face's.
    const auto mesh = parseObj("v 0 0 0\nv 0 0 1\nv 1 0 0\nf -3 -2 -1\n", "tri.obj");
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertices.size(), 3u);
    for (const Vertex& v : mesh->vertices) {
        // The edges (0, 0, 1) and (1, 0, 0) cross to (0, 1, 0), so the face normal points up.
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
    }
}

TEST(ObjModel, HugeNormalsStillHaveTheirDirection) {
    // Squaring 3e38 overflows a float, so dividing by a plainly computed length would give zero.
    // The expected parts are 1 / sqrt(2).
    const auto mesh = parseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 3e38 0 3e38\nf 1//1 2//1 3//1\n", "big.obj");
    ASSERT_TRUE(mesh);
    EXPECT_NEAR(mesh->vertices[0].normal.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(mesh->vertices[0].normal.z, 0.70710678f, 1e-6f);
}

TEST(ObjModel, BadStatementsNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "bad.obj:4: face corner '4' has an index out of range"},
        {"v 0 0\n", "bad.obj:1: 'v' needs 3 numbers"},
        {"v 0 x 0\n", "bad.obj:1: 'x' is not a number"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "bad.obj:4: face corner '0' has an index out of range"},
        {"v 0 0 0\n", "bad.obj: the model has no faces"},
        {"v 0 0 0\nvn 0 0 0\n", "bad.obj:2: a normal of zero length has no direction"},
        {"v 0 0 \x01\xff\n", "bad.obj:1: '\\x01\\xff' is not a number"},
    };
    for (const auto& c : cases) {
        // The capture is made anew for each text, so the list compared below holds that text's
        // messages alone.
        LogCapture log;
        EXPECT_FALSE(parseObj(c.text, "bad.obj")) << c.text;
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.error});
    }
}

} // namespace
} // namespace mallard
