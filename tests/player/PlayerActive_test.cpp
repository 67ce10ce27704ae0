/*
 * Checks how PlayerActive chooses the active player when a level scene starts: the first entry is
 * switched on whatever level is stored, and an empty list yields null and a log line. Each scene
 * is prepared first and then stepped once, which runs the start code under test.
 */
#include "level_flow/GameManager.h"
#include "player/PlayerActive.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

TEST(PlayerActiveTest, TheFirstPlayerIsActiveWhateverLevelIsStored) {
    // After the last level the store holds 20: the duck's manager reads the level it plays, 19, like GameManager.
    struct Case {
        int stored;
        int id;
    };
    // Stored values outside the range are clamped: -3 gives 0 and 20 gives 19.
    for (const auto [stored, id] : {Case{0, 0}, Case{7, 7}, Case{15, 15}, Case{20, 19}, Case{-3, 0}}) {
        LevelScene scene;
        scene.storeLevel(stored);
        auto& players = *scene.manager().getComponent<PlayerActive>();
        // Switched on beforehand, so the later check shows that the start turns it off.
        players.Player[1]->setActive(true);
        scene.step();
        EXPECT_EQ(players.ID, id);
        EXPECT_EQ(players.ID, scene.manager().ID);
        EXPECT_TRUE(players.Player[0]->activeSelf()) << "stored " << stored;
        EXPECT_FALSE(players.Player[1]->activeSelf()) << "stored " << stored;
        EXPECT_EQ(players.ActivePlayer(), players.Player[0].get());
        EXPECT_EQ(players.activeplayer, players.Player[0]);
    }
}

TEST(PlayerActiveTest, WithoutPlayersItSaysSoAndActivatesNothing) {
    LevelScene scene;
    auto& players = *scene.manager().getComponent<PlayerActive>();
    players.Player.clear();
    scene.step();
    EXPECT_EQ(players.ActivePlayer(), nullptr);
    EXPECT_EQ(scene.log().count("PlayerActive on \"Manager\": Player has no first entry; no player is active"), 1);
}

} // namespace
