#include "app/AssetRoot.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace mallard;
namespace fs = std::filesystem;

namespace {

void makeAssets(const fs::path& folder) {
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "build.json") << R"({"scenes": {}})";
}

TEST(AssetRoot, TheNearestShareFolderWithASceneListAtOrAboveTheProgramIsTaken) {
    const test::TempFolder root;
    makeAssets(root / "usr/share/games/mallard");
    makeAssets(root / "build/share/games/mallard");
    fs::create_directories(root / "build/share/games/empty/share/games/mallard"); // no scene list: passed over
    struct Case {
        const char* program;
        const char* found;
    };
    const Case cases[] = {
        {"usr/games/mallard", "usr/share/games/mallard"},       // the package's layout
        {"build/src/app/mallard", "build/share/games/mallard"}, // the build tree's
        {"build/tests/platform/anim/anim_tests", "build/share/games/mallard"},
        {"build/share/games/empty/bin/mallard", "build/share/games/mallard"},
        {"opt/mallard", ""},
    };
    for (const Case& c : cases) {
        const fs::path found = findAssetRoot(root / c.program);
        EXPECT_EQ(found, *c.found ? root / c.found : fs::path()) << c.program;
    }
}

TEST(AssetRoot, ThisProgramFindsTheBuildTreesAssets) {
    EXPECT_TRUE(fs::equivalent(defaultAssetRoot(), MALLARD_ASSET_DIR)) << defaultAssetRoot();
}

} // namespace
