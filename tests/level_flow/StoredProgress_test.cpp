/*
 * Checks how the coin total and the level number come out of the settings store. The arithmetic
 * and the level rule are tested on a bare in-memory store, then a whole level scene is stepped to
 * show that its components agree on the level. Reading never repairs the store: an out-of-range
 * level stays there as written.
 */
#include "level_flow/GameManager.h"
#include "level_flow/StoredProgress.h"
#include "objectives/QuestGame.h"
#include "platform/store/MemorySettingsStore.h"
#include "player/PlayerActive.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(StoredProgressTest, CoinTotalsSaturateInsteadOfWrapping) {
    struct Case {
        int32_t total, coins, expected;
    };
    // With 200 coins, kMax - 200 is the last total that fits exactly; kMax - 199 would pass the
    // maximum by one and stops at kMax. The pair {kMin, -1} checks the lower end.
    const Case cases[] = {
        {0, 200, 200},     {500, 200, 700},  {kMax - 200, 200, kMax}, {kMax - 199, 200, kMax},
        {kMax, 200, kMax}, {kMin, -1, kMin}, {-300, 200, -100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredProgress::addCoins(c.total, c.coins), c.expected) << c.total << " + " << c.coins;
}

TEST(StoredProgressTest, CreditAddsToTheTotalStoredNow) {
    mallard::MemorySettingsStore store;
    EXPECT_EQ(StoredProgress::creditCoins(store, 200), 200); // absent reads 0
    store.setInt("TotalMoney", kMax - 50);
    EXPECT_EQ(StoredProgress::creditCoins(store, 200), kMax);
    EXPECT_EQ(store.getInt("TotalMoney"), kMax);
}

// 20 is what the store holds after the last level is won.
TEST(StoredProgressTest, TheLevelToPlayIsTheNearestLevelToTheStoredOne) {
    struct Case {
        int32_t stored, played;
    };
    mallard::MemorySettingsStore store;
    EXPECT_EQ(StoredProgress::levelToPlay(store), 0); // absent reads 0
    for (const Case c :
         {Case{0, 0}, Case{7, 7}, Case{19, 19}, Case{20, 19}, Case{kMax, 19}, Case{-1, 0}, Case{kMin, 0}}) {
        store.setInt("Level", c.stored);
        EXPECT_EQ(StoredProgress::levelToPlay(store), c.played) << "stored " << c.stored;
        EXPECT_EQ(store.getInt("Level"), c.stored);
    }
    // "Level" still holds kMin from the last case and would give 0, so 19 can only come from the
    // key passed in.
    store.setInt("Other", 20);
    EXPECT_EQ(StoredProgress::levelToPlay(store, "Other"), 19);
}

// After the last level is won every component that reads the stored level plays level 19.
TEST(StoredProgressTest, EveryReaderOfTheStoredLevelPlaysTheSameLevel) {
    mallard::test::LevelScene scene({.wireQuest = true});
    scene.storeLevel(20);
    scene.step();
    GameManager& gm = scene.manager();
    EXPECT_EQ(gm.ID, 19);
    EXPECT_EQ(gm.getComponent<PlayerActive>()->ID, 19);
    EXPECT_EQ(gm.getComponent<QuestGame>()->LevelID, 19);
    EXPECT_EQ(scene.store().getInt("Level"), 20);
}

} // namespace
