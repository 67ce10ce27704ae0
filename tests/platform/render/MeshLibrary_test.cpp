/*
 * Looks meshes up by name in a MeshLibrary set on the shipped models folder. Primitives and model
 * files come through the same find, which hands back shared pointers to meshes, or null and one
 * logged error for a bad name.
 */
#include "platform/core/Log.h"
#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

TEST(MeshLibrary, PrimitivesAndShippedModels) {
    MeshLibrary lib(MALLARD_ASSET_DIR "/models");
    LogCapture log;
    const MeshData* box = lib.find("Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(lib.find(MeshAsset{"Box"}), box); // built once, shared
    const MeshData* duck = lib.find("duck");
    ASSERT_TRUE(duck);
    EXPECT_GT(duck->triangleCount(), 10u);
    EXPECT_TRUE(log.errors().empty());
}

TEST(MeshLibrary, RoundPrimitivesHaveACoarseCutAndModelsOne) {
    MeshLibrary lib(MALLARD_ASSET_DIR "/models");
    for (const char* round : {"Sphere", "Capsule", "Cylinder", "Cone"})
        EXPECT_LE(lib.find(round, MeshDetail::Low)->triangleCount(), lib.find(round)->triangleCount() / 2) << round;
    // A model has no coarser cut, so both details give the same mesh.
    EXPECT_EQ(lib.find("duck", MeshDetail::Low), lib.find("duck"));
    // Six sides of two triangles make 12, which a box needs at low detail too.
    EXPECT_EQ(lib.find("Box", MeshDetail::Low)->triangleCount(), 12u);
}

TEST(MeshLibrary, MissingAndPathLikeNamesAreReportedOnce) {
    MeshLibrary lib(MALLARD_ASSET_DIR "/models");
    LogCapture log;
    // The second round repeats the same three failures and must log nothing new, hence 3 errors
    // and not 6.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lib.find("nothing_here"), nullptr);
        EXPECT_EQ(lib.find("../scenes/sample"), nullptr);
        EXPECT_EQ(lib.find(""), nullptr);
    }
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_TRUE(log.contains("mesh '../scenes/sample' is not a primitive or a model name"));
}

} // namespace
} // namespace mallard
