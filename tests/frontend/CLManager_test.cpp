#include "frontend/CLManager.h"

#include "GameTypes.h"
#include "frontend/FrontEndWorld.h"
#include "level_flow/LevelResult.h"
#include "level_flow/StoredProgress.h"
#include "platform/PlatformTypes.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/SceneFiles.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "support/SceneBuilder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace mallard;
using mallard::test::FrontEndWorld;
using mallard::test::World;

// The lock sprite of every level button of the loaded level selection, in level order.
std::vector<bool> lockedButtons(Engine& engine) {
    CLManager* selector = engine.findFirstOfType<CLManager>();
    // ASSERT_NE needs a void function, so a missing selector is recorded here and the empty list
    // returned below then fails the caller's comparison too.
    EXPECT_NE(selector, nullptr);
    std::vector<bool> locked;
    if (!selector) return locked;
    // Child i stands for level i, and each child must carry an Image.
    for (int i = 0; i < selector->levelCanvas->childCount(); ++i)
        locked.push_back(selector->levelCanvas->child(i).getComponent<Image>()->sprite == selector->lockImage);
    return locked;
}

// The expected locks, with the saved level itself open: a saved level of 5 and 7 buttons give six
// times false, then one true.
std::vector<bool> lockedAbove(int savedLevel, int buttons) {
    std::vector<bool> locked;
    for (int i = 0; i < buttons; ++i)
        locked.push_back(i > savedLevel);
    return locked;
}

// Call this after filling the store, since the screen reads the progress in its start step.
void openLevelSelection(FrontEndWorld& w) {
    w.engine().loadScene("LevelSelector");
    w.step(2); // the switch, then the start step
    ASSERT_EQ(w.sceneName(), "LevelSelector");
}

struct LockCase {
    std::optional<int32_t> savedLevel; // nullopt: nothing stored
    // The highest open level, itself included.
    int openUpTo;
    int32_t tutorialAfter; // "Tutorial" was stored as 1 before
};
// Becomes part of the test's name, so it must differ between cases and hold only letters and
// digits.
std::string savedLevelName(const LockCase& c) {
    return c.savedLevel ? "Saved" + std::to_string(*c.savedLevel) : std::string("NothingSaved");
}
// GoogleTest finds this by argument lookup and prints a failing case by its name instead of its
// bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << savedLevelName(c);
}

class LevelLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(LevelLocks, LevelsAboveSavedLevelShowTheLockAndOnlyNothingWonResetsTheTutorial) {
    const LockCase& c = GetParam();
    FrontEndWorld w;
    // For nullopt the key stays absent, which is a different store from one holding 0, though both
    // must give the same screen.
    if (c.savedLevel) w.store().setInt(StoredProgress::SavedLevel, *c.savedLevel);
    w.store().setInt(StoredProgress::Tutorial, 1);
    openLevelSelection(w);
    EXPECT_EQ(lockedButtons(w.engine()), lockedAbove(c.openUpTo, FrontEndWorld::kLevels));
    // The comparison above only tells lock from no lock; this checks that an open button keeps its
    // own sprite.
    EXPECT_EQ(w.find("Level0").getComponent<Image>()->sprite.name, "button");
    EXPECT_EQ(w.store().getInt(StoredProgress::Tutorial), c.tutorialAfter);
}

// Nothing stored and a stored 0 both leave just level 0 open and reset the tutorial, while 1
// already keeps it. Saved levels 20 and 25 must look the same as 19.
INSTANTIATE_TEST_SUITE_P(SavedLevels, LevelLocks,
                         ::testing::Values(LockCase{std::nullopt, 0, 0}, LockCase{0, 0, 0}, LockCase{1, 1, 1},
                                           LockCase{5, 5, 1}, LockCase{19, 19, 1}, LockCase{20, 19, 1},
                                           LockCase{25, 19, 1}),
                         [](const ::testing::TestParamInfo<LockCase>& p) { return savedLevelName(p.param); });

TEST(LevelSelect, AnOpenLevelIsStoredAndLoadsTheLoadingSceneALockedOneIsRefused) {
    FrontEndWorld w;
    w.store().setInt(StoredProgress::SavedLevel, 5);
    openLevelSelection(w);
    // One above the saved level, so the lowest locked button.
    w.click("Level6");
    EXPECT_EQ(w.log().count("Level is Locked"), 1);
    EXPECT_FALSE(w.store().hasKey(StoredProgress::Level));
    // Gives a wrongly started load several frames to show itself.
    w.step(5);
    EXPECT_EQ(w.sceneName(), "LevelSelector");

    w.click("Level5");
    EXPECT_EQ(w.store().getInt(StoredProgress::Level), 5);
    EXPECT_EQ(w.sceneName(), "Loading"); // an ordinary load: switched at the end of the click's frame
    EXPECT_EQ(w.log().count("Level is Locked"), 1);
}

TEST(LevelSelect, WritesUnderLevelKey) {
    FrontEndWorld w;
    openLevelSelection(w);
    CLManager& selector = *w.engine().findFirstOfType<CLManager>();
    EXPECT_EQ(selector.levelKey, "Level");
    // Shows that the key is read from the field at the time of the call.
    selector.levelKey = "OtherLevel";
    selector.LevelSelect(0);
    EXPECT_EQ(w.store().getInt("OtherLevel"), 0);
    // Rules out that the 0 above was merely read from an absent key.
    EXPECT_TRUE(w.store().hasKey("OtherLevel"));
    EXPECT_FALSE(w.store().hasKey(StoredProgress::Level));
}

TEST(LevelSelectionBackKey, HeldLoadsTheMainMenu) {
    FrontEndWorld w;
    openLevelSelection(w);
    w.holdBackKey(true);
    w.step();
    EXPECT_EQ(w.sceneName(), "MainMenu");
}

// The shipped build list and level selection scene: the reset's one-letter-short name must reload the screen.
class ShippedLevelSelection : public ::testing::Test {
protected:
    // The types are registered before the file source is set, because scene files name their
    // components by type. No scene is loaded here, so the test can still fill the store first.
    ShippedLevelSelection() {
        registerPlatformTypes(world.engine().types());
        registerGameTypes(world.engine().types());
        auto backend = std::make_shared<ScriptedInputBackend>();
        addInputServices(world.engine(), backend);
        world.engine().addService(std::make_unique<UiService>());
        store = &world.engine().addService(std::make_unique<MemorySettingsStore>());
        world.engine().setSceneSource(std::make_unique<SceneFiles>(MALLARD_ASSET_DIR));
    }

    World world;
    // Owned by the engine as a service; this only points to it.
    MemorySettingsStore* store = nullptr;
};

TEST_F(ShippedLevelSelection, ResetWipesTheStoreAndReloadsTheScreenWithOnlyLevelZeroOpen) {
    store->setInt(StoredProgress::SavedLevel, 7);
    store->setInt(StoredProgress::Tutorial, 1);
    store->setInt(StoredProgress::TotalMoney, 900);
    store->setInt(LevelResult::bestStarsKey(2), 3);
    store->setInt(LevelResult::bestTimeKey(2), 41);
    ASSERT_TRUE(world.engine().loadSceneNow("LevelSelector"));
    world.step();
    EXPECT_EQ(lockedButtons(world.engine()), lockedAbove(7, FrontEndWorld::kLevels));
    CLManager* before = world.engine().findFirstOfType<CLManager>();
    ASSERT_NE(before, nullptr);
    const ObjectId beforeId = before->objectId();

    before->reset();
    world.step(2);
    EXPECT_EQ(world.engine().sceneName(), "LevelSlector");
    EXPECT_TRUE(world.log().errors().empty()) << world.log().errors().front();
    CLManager* after = world.engine().findFirstOfType<CLManager>();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->objectId(), beforeId);
    EXPECT_EQ(lockedButtons(world.engine()), lockedAbove(0, FrontEndWorld::kLevels));
    EXPECT_FALSE(store->hasKey(StoredProgress::TotalMoney));
    EXPECT_FALSE(store->hasKey(StoredProgress::SavedLevel));
    EXPECT_FALSE(store->hasKey(LevelResult::bestStarsKey(2))); // the best results go too
    EXPECT_FALSE(store->hasKey(LevelResult::bestTimeKey(2)));
    EXPECT_EQ(store->getInt(StoredProgress::Tutorial), 0);
    EXPECT_TRUE(store->hasKey(StoredProgress::Tutorial)); // written again by the fresh screen
}

// Each won level shows its best stars; beside the coin total, the coin button pays 200 coins a press.
TEST_F(ShippedLevelSelection, WonLevelsShowTheirStarsAndTheCoinButtonPaysBesideTheTotal) {
    store->setInt(StoredProgress::SavedLevel, 3);
    store->setInt(StoredProgress::TotalMoney, 350);
    store->setInt(LevelResult::bestStarsKey(0), 3);
    store->setInt(LevelResult::bestStarsKey(1), 1);
    ASSERT_TRUE(world.engine().loadSceneNow("LevelSelector"));
    world.step();
    auto stars = [&](int level) {
        SceneObject& row = test::findAnyObject(world.engine(), "Level" + std::to_string(level)).child(1);
        std::string shown;
        if (!row.activeSelf()) return shown;
        for (int i = 0; i < row.childCount(); ++i)
            shown += row.child(i).getComponent<Image>()->sprite.name == "star_on" ? '*' : '.';
        return shown;
    };
    EXPECT_EQ(stars(0), "***");
    EXPECT_EQ(stars(1), "*..");
    EXPECT_EQ(stars(2), ""); // open but not won
    const Text& total = *test::findAnyObject(world.engine(), "CoinTotal").getComponent<Text>();
    EXPECT_EQ(total.text, "350");

    Button& coins = *test::findAnyObject(world.engine(), "CoinButton").getComponent<Button>();
    world.engine().service<UiService>().queueClick(coins);
    world.step();
    EXPECT_EQ(store->getInt(StoredProgress::TotalMoney), 550);
    EXPECT_EQ(total.text, "550");
    EXPECT_TRUE(world.log().errors().empty()) << world.log().errors().front();
}

} // namespace
