#include "level_flow/CLProgress.h"
#include "platform/store/MemorySettingsStore.h"
#include "support/World.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

TEST(CLProgressTest, UpdateLevelStoresTheNextLevelAndRaisesSavedLevelOnly) {
    struct Case {
        int32_t level, savedBefore, levelAfter, savedAfter;
        bool logs;
    };
    const Case cases[] = {
        {4, 2, 5, 5, true},   // a new level opens
        {4, 9, 5, 9, false},  // replaying an old level lowers nothing
        {4, 5, 5, 5, false},  // reaching the open level again is no news
        {-1, 3, 0, 3, false}, // the success panel's restart in level 0
        {19, 19, 20, 20, true},
    };
    for (const Case& c : cases) {
        test::World world;
        auto& store = world.engine().addService(std::make_unique<MemorySettingsStore>());
        store.setInt("SavedLevel", c.savedBefore);
        auto& progress = world.add<CLProgress>("Manager");
        progress.UpdateLevel("Level", c.level);
        EXPECT_EQ(store.getInt("Level"), c.levelAfter) << "level " << c.level;
        EXPECT_EQ(store.getInt("SavedLevel"), c.savedAfter) << "level " << c.level;
        EXPECT_EQ(world.log().count("Proceed to Level " + std::to_string(c.levelAfter)), c.logs ? 1 : 0)
            << "level " << c.level;
        EXPECT_EQ(world.log().texts().size(), c.logs ? 1u : 0u);
    }
}

} // namespace
