#include "level_flow/GameManager.h"
#include "player/PlayerActive.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

TEST(PlayerActiveTest, TheFirstPlayerIsActiveWhateverLevelIsStored) {
    for (const int stored : {0, 7, 15, 20}) {
        LevelScene scene;
        scene.storeLevel(stored);
        auto& players = *scene.manager().getComponent<PlayerActive>();
        players.Player[1]->setActive(true);
        scene.step();
        EXPECT_EQ(players.ID, stored);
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
