#include "app/Runner.h"
#include "app/autoplay/Autoplayer.h"
#include "level_flow/GameManager.h"
#include "level_flow/StoredProgress.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mallard::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// Ten simulated minutes a level at most, far above what any level takes.
constexpr int kFramesPerLevel = 10 * 60 * 60;

// The shipped game headless, with a settings file of its own and the autoplayer at the input.
class AutoplayGame {
public:
    AutoplayGame() {
        RunOptions options;
        options.settingsPath = (folder_ / "settings.db").string();
        Backends backends = headlessBackends();
        // The engine and this fixture share one input object: what the autoplayer later scripts
        // through script_ is what the engine reads.
        backends.input = script_;
        installServices(engine_, options, std::move(backends));
    }

    SettingsStore& store() { return engine_.service<SettingsStore>(); }
    // The level selection's choice, as a player who has won every level before it made it.
    void storeLevel(int32_t level) {
        store().setInt(StoredProgress::Level, level);
        store().setInt(StoredProgress::SavedLevel, level);
        store().setInt(StoredProgress::Tutorial, 1);
    }

    // The returned reference points into this fixture and is valid only while the fixture lives.
    Autoplayer& play(const std::string& scene, AutoplaySettings settings) {
        EXPECT_TRUE(engine_.loadSceneNow(scene));
        settings.out = nullptr;
        player_.emplace(engine_, *script_, settings);
        // The budget grows with the levels: 20 levels allow 20 * 36000 = 720000 frames.
        // beforeFrame comes ahead of the tick, so its input is there for that frame, and its false
        // ends the run.
        for (int frame = 0; frame < kFramesPerLevel * settings.levels && player_->beforeFrame(); ++frame)
            engine_.tick(kDt);
        return *player_;
    }

    GameManager& manager() { return *GameManager::Instance; }
    bool shows(const Ref<Image>& panel) { return panel && panel->gameObject().activeInHierarchy(); }

private:
    // Members are destroyed in reverse order: the autoplayer goes before the engine it was given,
    // and the folder goes last, after the engine that uses the settings file in it.
    TempFolder folder_;
    Engine engine_;
    std::shared_ptr<ScriptedInputBackend> script_ = std::make_shared<ScriptedInputBackend>();
    std::optional<Autoplayer> player_;
};

class LevelWon : public testing::TestWithParam<int> {};

TEST_P(LevelWon, FromTheStoredLevel) {
    AutoplayGame game;
    game.storeLevel(GetParam());
    const Autoplayer& player = game.play("MainScene", {.levels = 1});
    ASSERT_EQ(player.results().size(), 1u);
    EXPECT_EQ(player.results()[0].level, GetParam());
    EXPECT_TRUE(player.results()[0].won);
    EXPECT_EQ(player.failurePanels(), 0);
    EXPECT_EQ(game.store().getInt(StoredProgress::SavedLevel), GetParam() + 1);
    EXPECT_EQ(player.exitCode(), 0);
    // Won by the level's own objective, not by its timer running out; the one level a timer loses leaves a
    // margin that is tight but fair.
    ASSERT_TRUE(player.results()[0].timerLeft.has_value());
    EXPECT_GT(*player.results()[0].timerLeft, 0);
    if (GetParam() == 5) {
        EXPECT_GE(*player.results()[0].timerLeft, 10);
        EXPECT_LE(*player.results()[0].timerLeft, 30);
    }
}

// The end of Range is excluded, so this runs levels 0 to 19, named Level0 to Level19 in the test
// output.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelWon, testing::Range(0, 20), [](const testing::TestParamInfo<int>& level) {
    return "Level" + std::to_string(level.param);
});

TEST(Autoplay, FreshStoreThroughTheMenuWinsAllTwenty) {
    AutoplayGame game;
    const Autoplayer& player = game.play("MainMenu", {.levels = 20});
    ASSERT_EQ(player.results().size(), 20u);
    std::vector<double> seconds;
    for (int level = 0; level < 20; ++level) {
        EXPECT_EQ(player.results()[level].level, level);
        EXPECT_TRUE(player.results()[level].won) << "level " << level;
        // Each level holds a player for a while: no level is over in a few seconds.
        EXPECT_GE(player.results()[level].simulatedSeconds, 20.0) << "level " << level;
        seconds.push_back(player.results()[level].simulatedSeconds);
    }
    std::ranges::sort(seconds);
    const double median = (seconds[9] + seconds[10]) / 2.0;
    EXPECT_GE(median, 30.0);
    EXPECT_LE(median, 60.0);
    EXPECT_EQ(game.store().getInt(StoredProgress::SavedLevel), 20);
    EXPECT_EQ(game.store().getInt(StoredProgress::TotalMoney), 20 * StoredProgress::kLevelReward);
    EXPECT_EQ(player.exitCode(), 0);
}

// Idle, the autoplayer only confirms panels: the losses below come from the game, not from its play.
TEST(Autoplay, IdleInLevelFiveTheTimerRunsOutOnTheFailurePanel) {
    AutoplayGame game;
    game.storeLevel(5);
    const Autoplayer& player = game.play("MainScene", {.levels = 1, .idle = true, .lingerSeconds = 5.0});
    ASSERT_EQ(player.results().size(), 1u);
    EXPECT_FALSE(player.results()[0].won);
    // No time left tells this loss from a killed duck; the next test expects the opposite.
    EXPECT_LE(game.manager().TimeCount, 0.0f);
    EXPECT_TRUE(game.shows(game.manager().FailedBox));
    EXPECT_EQ(player.failurePanels(), 1);
    // A lost level leaves the saved progress where it was.
    EXPECT_EQ(game.store().getInt(StoredProgress::SavedLevel), 5);
    EXPECT_EQ(player.exitCode(), 1);
}

TEST(Autoplay, IdleInAFightTheDuckIsKilledAndTheFailurePanelShowsOnce) {
    AutoplayGame game;
    game.storeLevel(2);
    const Autoplayer& player = game.play("MainScene", {.levels = 1, .idle = true, .lingerSeconds = 10.0});
    ASSERT_EQ(player.results().size(), 1u);
    EXPECT_FALSE(player.results()[0].won);
    EXPECT_GT(game.manager().TimeCount, 0.0f);
    EXPECT_FALSE(game.manager().Player) << "a killed duck is removed";
    EXPECT_TRUE(game.shows(game.manager().FailedBox));
    EXPECT_EQ(player.failurePanels(), 1);
}

} // namespace
} // namespace mallard::test
