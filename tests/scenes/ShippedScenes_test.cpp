// Every scene of the build list starts without an error, on a fresh store, as the program would start it.
#include "level_flow/GameManager.h"
#include "objectives/DirectionCheckpoint.h"
#include "platform/io/SceneFiles.h"
#include "player/PlayerController.h"
#include "support/SceneFileWorld.h"

#include <gtest/gtest.h>

namespace mallard::test {
namespace {

TEST(ShippedScenes, EveryScenePlaysItsFirstTwoSecondsWithoutAnError) {
    const std::vector<std::string> scenes = SceneFiles(MALLARD_ASSET_DIR).sceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        // Statics outlive scenes: each scene starts from a fresh run.
        GameManager::Instance = {};
        PlayerController::Instance = {};
        DirectionCheckpoint::success_cond = false;
        SceneFileWorld world;
        ASSERT_TRUE(world.engine().loadSceneNow(scene)) << ::testing::PrintToString(world.log().errors());
        world.step(120);
        EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace mallard::test
