/*
 * Checks the state a level scene reaches in its first frames, depending on what the settings store
 * holds. A test typically builds a LevelScene, writes stored values or scene fields while nothing
 * has started, steps one frame so that start-up reads them, and then inspects the manager's public
 * fields. Values stored after that frame would come too late, because the level is picked during
 * start-up. The last test also fixes the start order between the manager and another component.
 */
#include "ads/AdUnits.h"
#include "level_flow/GameManager.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/store/MemorySettingsStore.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

// Counting the active roots shows that no other level's content is on, which a look at the
// expected root alone would miss: 0 while the tutorial is open, 1 once a level is in play.
int activeLevelRoots(GameManager& gm) {
    int n = 0;
    for (const auto& root : gm.Levels)
        n += root->activeSelf() ? 1 : 0;
    return n;
}

glm::vec3 spawnPosition(GameManager& gm, int level) {
    return gm.PlayerSpawnPosition[level]->transform().position();
}

// Nothing is stored here, so a missing level counts as 0, missing coins as 0 and a missing
// tutorial flag as unfinished.
TEST(GameManagerStartupTest, AFreshStorePlaysLevelZeroWithTheTutorialAndNoCoins) {
    LevelScene scene;
    scene.step();
    GameManager& gm = scene.manager();
    EXPECT_EQ(GameManager::Instance.get(), &gm);
    EXPECT_EQ(gm.ID, 0);
    EXPECT_EQ(gm.T_Score, 0);
    EXPECT_TRUE(gm.TutorialCanvas->gameObject().activeSelf());
    EXPECT_EQ(activeLevelRoots(gm), 0);
    EXPECT_EQ(gm.Player->transform().position(), spawnPosition(gm, 0));
    EXPECT_FALSE(gm.StartScene);
}

TEST(GameManagerStartupTest, ReadsCoinsAndTextureAndHidesTheControls) {
    LevelScene scene;
    scene.storeLevel(0);
    scene.store().setInt("TotalMoney", 1234);
    scene.store().setInt("Texture", 3);
    // Time is stopped beforehand, as an open panel would leave it, so the later check for 1 proves
    // that start-up resets the scale.
    scene.engine().setTimeScale(0.0f);
    GameManager& gm = scene.manager();
    gm.successbool = true; // as a scene file may hold it: the stay still starts unwon
    scene.step();
    EXPECT_FALSE(gm.successbool);
    EXPECT_EQ(gm.T_Score, 1234);
    EXPECT_EQ(gm.TextureNo, 3);
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());
    EXPECT_FALSE(gm.Joystick->activeSelf());
    for (const auto& button : gm.CfppButtons)
        EXPECT_FALSE(button->activeSelf());
}

TEST(GameManagerStartupTest, Level13ActivatesItsContentAndStartsTheOpeningCutScene) {
    LevelScene scene;
    scene.storeLevel(13);
    scene.step();
    GameManager& gm = scene.manager();
    EXPECT_EQ(gm.ID, 13);
    EXPECT_EQ(activeLevelRoots(gm), 1);
    EXPECT_TRUE(gm.Levels[13]->activeSelf());
    EXPECT_EQ(gm.InfoText->text, "Take your family to new home.");
    EXPECT_TRUE(gm.StartScene);
    // The opening cut scene swaps cameras: while it runs, its own camera is active and the main
    // one is off.
    EXPECT_TRUE(gm.CutSceneCam->gameObject().activeSelf());
    EXPECT_FALSE(gm.MainCamera->gameObject().activeSelf());
    EXPECT_FALSE(gm.TutorialCanvas->gameObject().activeSelf());
}

TEST(GameManagerStartupTest, UnfinishedTutorialKeepsLevelContentOffButPlacesThePlayer) {
    LevelScene scene;
    // The second argument stores the tutorial as unfinished. With it finished, level 3 would open
    // with a cut scene.
    scene.storeLevel(3, false);
    scene.step();
    GameManager& gm = scene.manager();
    EXPECT_TRUE(gm.TutorialCanvas->gameObject().activeSelf());
    EXPECT_EQ(activeLevelRoots(gm), 0);
    EXPECT_EQ(gm.Player->transform().position(), spawnPosition(gm, 3));
    EXPECT_FALSE(gm.StartScene);
    // Leaving the last page brings the level content, but still no opening cut scene this stay.
    for (int page = 1; page <= 4; ++page)
        scene.click("TutorialNext" + std::to_string(page - 1));
    EXPECT_TRUE(gm.Levels[3]->activeSelf());
    // 300 frames are 5 s, longer than the default 3 s cut scene, so one that began late, or the
    // objective panel it raises, would be noticed.
    scene.step(300);
    EXPECT_FALSE(gm.StartScene);
    EXPECT_TRUE(gm.MainCamera->gameObject().activeSelf());
    EXPECT_FALSE(gm.InfoBox->gameObject().activeSelf());
}

TEST(GameManagerStartupTest, LevelsOneAndNineRemoveTheThirdNetworksBannerAndLogTheLevel) {
    for (const int level : {1, 9, 2}) {
        LevelScene scene;
        scene.storeLevel(level);
        auto* banner = scene.find("AdManager").getComponent<ThirdNetworkBanner>();
        // The banner is loaded by hand before start-up. The assertion below guards against a view
        // that was never there, which would look like a removed one.
        banner->placementId = AdUnits::THIRD_BANNER;
        banner->load();
        ASSERT_NE(banner->view(), nullptr);
        scene.step();
        // Level 2 is the counter-example: its banner stays and its number is not logged.
        const bool removes = level != 2;
        EXPECT_EQ(banner->view() == nullptr, removes) << "level " << level;
        EXPECT_EQ(scene.log().contains(std::to_string(level)), removes) << "level " << level;
    }
}

// A stored level outside 0..19 (20 after the last level is won) plays the nearest level and leaves the store.
TEST(GameManagerStartupTest, StoredLevelOutsideTheTablePlaysTheNearestLevel) {
    struct Case {
        int32_t stored, played;
    };
    for (const Case c : {Case{20, 19}, Case{57, 19}, Case{-4, 0}}) {
        LevelScene scene;
        scene.storeLevel(c.stored);
        scene.step();
        GameManager& gm = scene.manager();
        EXPECT_EQ(gm.ID, c.played) << "stored " << c.stored;
        EXPECT_TRUE(gm.Levels[c.played]->activeSelf());
        EXPECT_EQ(activeLevelRoots(gm), 1);
        EXPECT_EQ(gm.Player->transform().position(), spawnPosition(gm, c.played));
        // The limit applies to the level being played, not to the store: a stored 20 plays as 19
        // and still reads 20 afterwards.
        EXPECT_EQ(scene.store().getInt("Level"), c.stored);
        EXPECT_TRUE(scene.log().errors().empty());
        EXPECT_EQ(scene.log().count("settings key \"Level\" holds " + std::to_string(c.stored) +
                                    ", outside 0..19: playing level " + std::to_string(c.played)),
                  1);
    }
}

// Reads the level index in its own start step, like the quest set-up on the manager object.
class LevelReader : public Component {
    MALLARD_COMPONENT(LevelReader)
    int32_t seen = -1;
    // The result tells two failures apart: -1 means this step never ran, -2 that it ran before a
    // manager was registered.
    void start() override { seen = GameManager::Instance ? GameManager::Instance->ID : -2; }
};
MALLARD_DEFINE_COMPONENT(LevelReader, {});

TEST(GameManagerStartupTest, StartsBeforeComponentsThatReadTheLevelIndex) {
    LevelScene scene;
    auto& reader = scene.add<LevelReader>("EarlyReader");
    scene.engine().dontDestroyOnLoad(reader.gameObject());
    // A fresh level scene: its manager is now created after the reader, so only the execution order puts it first.
    ASSERT_TRUE(scene.engine().loadSceneNow("MainScene"));
    // Storing after the load is early enough, since the new manager's start step waits for the
    // next frame.
    scene.storeLevel(8);
    scene.step();
    EXPECT_EQ(reader.seen, 8);
}

} // namespace
