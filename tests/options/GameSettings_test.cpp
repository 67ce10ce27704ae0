/*
 * Checks how the player's options pass through a settings store: absent keys give defaults,
 * written values come back unchanged, and stored numbers outside their range are brought back into
 * it. The order in which the graphics choices follow each other is checked too.
 */
#include "options/GameSettings.h"
#include "platform/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

using namespace mallard;

TEST(GameSettings, AnEmptyStoreReadsTheDefaultsAndAWrittenOneReadsBack) {
    MemorySettingsStore store;
    EXPECT_EQ(GameSettings::read(store), GameSettings{});
    EXPECT_EQ(GameSettings::read(store).musicVolume, 100);

    const GameSettings chosen{.musicVolume = 0,
                              .effectsVolume = 40,
                              .fullscreen = true,
                              .quality = GraphicsQuality::High,
                              .showFrameRate = true};
    ASSERT_TRUE(chosen.write(store));
    EXPECT_EQ(GameSettings::read(store), chosen); // a volume of 0 is a choice, not an absent key
}

TEST(GameSettings, ValuesOutsideTheirRangeReadAsTheNearestValidOne) {
    MemorySettingsStore store;
    // Written straight to the keys, past GameSettings::write: 250 reads as 100, -5 as 0, and 9 as
    // the last quality.
    store.setInt(GameSettings::kMusicVolumeKey, 250);
    store.setInt(GameSettings::kEffectsVolumeKey, -5);
    store.setInt(GameSettings::kQualityKey, 9);
    const GameSettings s = GameSettings::read(store);
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_EQ(s.quality, GraphicsQuality::High);
}

TEST(GameSettings, QualityCyclesThroughEveryChoice) {
    GraphicsQuality q = GraphicsQuality::Auto;
    std::string names;
    // Five rounds over four choices, so the last name shows the wrap from High to Auto.
    for (int i = 0; i < 5; ++i, q = nextQuality(q))
        names += std::string(qualityName(q)) + " ";
    EXPECT_EQ(names, "Auto Low Medium High Auto ");
}
