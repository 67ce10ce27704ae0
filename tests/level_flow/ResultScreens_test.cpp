/*
 * Plays a level to a win, loss, pause or skip and checks the panels, stored progress, adverts,
 * sounds and scene changes that follow. The helper Level brings a scene into play, and win()
 * starts the success sequence, which is then followed in frames at 60 per second: progress is
 * stored at 2 s, the panel and reward come at 4 s, the success banner at 4.5 s and the main camera
 * at 5 s. Loss and skip lead to the failure panel after 3 s. Checks made one frame early pin these
 * times down.
 */
#include "ads/AdManager.h"
#include "ads/AdUnits.h"
#include "level_flow/GameManager.h"
#include "level_flow/StoredProgress.h"
#include "objectives/TriggerScript.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/input/InputFrame.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/RecordingUrlOpener.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>
#include <limits>

using namespace mallard;
using mallard::test::LevelScene;
using mallard::test::LevelSceneOptions;

namespace {

// Looks at the object's active flag, not at whether the image component is enabled. The SkipWindow
// test below relies on this difference.
bool shown(const Ref<Image>& image) {
    return image->gameObject().activeSelf();
}

// Dereferences the static instance unchecked, so it may be called only while an ad manager exists.
AdManager& adManager() {
    return *AdManager::instance;
}

// A level in play, with the ad networks' first adverts loaded (the main network starts in 0.2 s, fills in 0.5 s).
struct Level {
    explicit Level(int level, LevelSceneOptions options = {}) : scene(std::move(options)) {
        // The level has to be stored before startPlay, because start-up reads it.
        scene.storeLevel(level);
        scene.startPlay();
        // 60 frames are 1 s, which covers the 0.7 s the main network needs to start and fill.
        scene.step(60);
    }
    GameManager& gm() { return scene.manager(); }
    // Calls the goal's handler directly, so no test has to steer the player into the goal zone.
    void win() { gm().getComponent<TriggerScript>()->StayinParking(); }
    LevelScene scene;
};

// Winning level 3 with 1000 coins, at 60 frames per second.
TEST(LevelWonTest, WinningLevelThreeRunsTheSuccessSequenceOnTime) {
    Level play(3);
    LevelScene& scene = play.scene;
    GameManager& gm = play.gm();
    // Written while the level is already in play, so the 1200 expected later shows that the reward
    // of 200 is added to the stored total and not to the one read at start-up.
    scene.store().setInt("TotalMoney", 1000);
    scene.store().setInt("SavedLevel", 3);
    SceneObject& view = scene.find("SuccessView");
    // The banner must be visible beforehand, or the later check that it is hidden would prove
    // nothing.
    ASSERT_TRUE(adManager().bannerView->isVisible());
    auto& thirdBanner = *scene.find("AdManager").getComponent<ThirdNetworkBanner>();
    thirdBanner.placementId = AdUnits::THIRD_BANNER;
    thirdBanner.load();
    ASSERT_NE(thirdBanner.view(), nullptr);
    play.win();
    // The win switches to the success view within the call itself, before any frame passes.
    EXPECT_TRUE(view.activeSelf());
    EXPECT_FALSE(gm.MainCamera->gameObject().activeSelf());
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());

    // One frame short of 2 s: the level is still the old one here and the new one a frame later,
    // which fixes the moment to the frame.
    scene.step(119);
    EXPECT_EQ(scene.store().getInt("Level"), 3);
    scene.step(); // 2 s
    EXPECT_EQ(scene.store().getInt("Level"), 4);
    // SavedLevel moves up too, because the level just won was the one it held.
    EXPECT_EQ(scene.store().getInt("SavedLevel"), 4);
    EXPECT_TRUE(scene.log().contains("Proceed to Level 4"));
    gm.ShowCanvas(); // a checkpoint's late call may bring controls back: the success panel hides them again

    scene.step(119);
    EXPECT_FALSE(shown(gm.SuccessBox));
    // The third network's banner stays through the success view and goes together with the main
    // banner when the panel appears.
    EXPECT_NE(thirdBanner.view(), nullptr);
    scene.step(); // 4 s
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());
    EXPECT_FALSE(gm.Joystick->activeSelf());
    EXPECT_TRUE(gm.successbool);
    EXPECT_TRUE(shown(gm.SuccessBox));
    EXPECT_TRUE(shown(gm.BannerImage));
    EXPECT_TRUE(shown(gm.blackImage));
    EXPECT_FALSE(gm.Success_box_1->activeSelf());
    EXPECT_FALSE(adManager().bannerView->isVisible());
    EXPECT_EQ(thirdBanner.view(), nullptr);
    EXPECT_EQ(scene.store().getInt("TotalMoney"), 1200);
    EXPECT_EQ(gm.T_Score, 1200);

    scene.step(29);
    EXPECT_FALSE(adManager().SuccessBanner->isVisible());
    scene.step(); // 4.5 s
    EXPECT_TRUE(adManager().SuccessBanner->isVisible());
    // Stops at frame 299. Until 5 s the success view is still the active one, although the panel
    // has been up for almost a second.
    scene.step(29);
    EXPECT_TRUE(view.activeSelf());
    EXPECT_FALSE(gm.MainCamera->gameObject().activeSelf());
    scene.step(); // 5 s
    EXPECT_FALSE(view.activeSelf());
    EXPECT_TRUE(gm.MainCamera->gameObject().activeSelf());
    // The world keeps running behind the panel.
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
    EXPECT_TRUE(scene.audio().oneShots("level_success").empty());
}

TEST(LevelWonTest, WinningTheLastLevelShowsTheFinalPanel) {
    Level play(19);
    LevelScene& scene = play.scene;
    GameManager& gm = play.gm();
    scene.store().setInt("TotalMoney", 40);
    scene.store().setInt("SavedLevel", 19);
    play.win();
    // 240 frames are 4 s, the moment the panel comes.
    scene.step(240);
    EXPECT_TRUE(gm.Success_box_1->activeSelf());
    EXPECT_TRUE(shown(gm.blackImage));
    EXPECT_FALSE(shown(gm.SuccessBox));
    EXPECT_FALSE(shown(gm.BannerImage));
    // The level moves on to 20 although the table ends at 19. Start-up later brings such a value
    // back to 19.
    EXPECT_EQ(scene.store().getInt("Level"), 20);
    EXPECT_EQ(scene.store().getInt("SavedLevel"), 20);
    // The last level pays the same reward: 40 + 200.
    EXPECT_EQ(scene.store().getInt("TotalMoney"), 240);
}

// The reward goes onto the total stored when the panel shows (keeping a rewarded video's coins from during the
// stay), once per stay however often the sequence runs.
TEST(LevelWonTest, TheRewardAddsToTheStoredTotalOncePerStay) {
    LevelScene scene;
    scene.storeLevel(8);
    scene.store().setInt("TotalMoney", 500);
    scene.startPlay();
    GameManager& gm = scene.manager();
    // The manager read 500 before the video's coins arrived. A reward built on this field would
    // give 700 and lose them, while one built on the store gives 500 + 200 + 200 = 900.
    ASSERT_EQ(gm.T_Score, 500);
    StoredProgress::creditCoins(scene.store(), 200); // the rewarded video during the stay
    auto& sequence = *gm.getComponent<TriggerScript>();
    sequence.StayinParking();
    scene.step(60);
    sequence.StayinParking(); // a second goal 1 s later
    // The second run would reach its panel 4 s after its own start. 5 s more cover that, so a
    // second payment would show up as 1100.
    scene.step(300);
    EXPECT_EQ(scene.store().getInt("TotalMoney"), 900);
    EXPECT_EQ(gm.T_Score, 900);
    // A run started after the first one has finished pays nothing either.
    sequence.StayinParking();
    scene.step(300);
    EXPECT_EQ(scene.store().getInt("TotalMoney"), 900);
}

TEST(LevelWonTest, TheRewardStopsAtTheLargestTotal) {
    Level play(2);
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Leaves room for 150 coins. The reward of 200 would overflow by 50, so the total has to stop
    // at the maximum instead of turning negative.
    play.scene.store().setInt("TotalMoney", kMax - 150);
    play.win();
    play.scene.step(240);
    EXPECT_EQ(play.scene.store().getInt("TotalMoney"), kMax);
    EXPECT_EQ(play.gm().T_Score, kMax);
}

TEST(LevelWonTest, LeavingTheSceneSwapsTheBannersBack) {
    Level play(4);
    play.win();
    // At 5 s the success banner, due at 4.5 s, has replaced the main one, so there is a swap to
    // undo.
    play.scene.step(300);
    ASSERT_TRUE(adManager().SuccessBanner->isVisible());
    play.scene.click("NextButton");
    EXPECT_EQ(play.scene.sceneName(), "LevelSelector");
    EXPECT_TRUE(adManager().bannerView->isVisible());
    EXPECT_FALSE(adManager().SuccessBanner->isVisible());
}

// No main interstitial; the video and the third network's interstitial are both ready, so the chain shows.
TEST(SuccessNextTest, OddLevelsAskForTheVideoChainEvenLevelsForTheThirdNetworkChain) {
    for (const int level : {3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelSceneOptions options;
        // Leaves the main network without an interstitial. The options must be set before Level is
        // built, because the adverts load while it is being constructed.
        options.ads.main.interstitial.mode = FillMode::NoFill;
        Level play(level, options);
        play.win();
        play.scene.step(300);
        play.scene.audio().clear();
        play.scene.click("NextButton");
        EXPECT_EQ(play.scene.sceneName(), "LevelSelector");
        EXPECT_EQ(play.scene.loadCount("LevelSelector"), 1);
        const bool odd = level % 2 != 0;
        // Both counts are checked for either level, so showing the wrong advert fails, and so does
        // showing both.
        EXPECT_EQ(play.scene.ads().video.showCount(AdKind::Video), odd ? 1 : 0);
        EXPECT_EQ(play.scene.ads().third.showCount(AdKind::Interstitial), odd ? 0 : 1);
        EXPECT_TRUE(play.scene.audio().oneShots("button_click").empty()) << "Next plays no click";
    }
}

TEST(SuccessRestartTest, AfterWinningLevelSixReplaysLevelSix) {
    Level play(6);
    LevelScene& scene = play.scene;
    scene.store().setInt("SavedLevel", 6);
    play.win();
    scene.step(300);
    // Winning has moved the saved level to 7. The replay below sets "Level" back to 6 but must not
    // take this progress away.
    ASSERT_EQ(scene.store().getInt("SavedLevel"), 7);
    scene.audio().clear();
    scene.click("SuccessRestartButton");
    EXPECT_EQ(scene.audio().oneShots("button_click").size(), 1u);
    EXPECT_EQ(scene.ads().main.showCount(AdKind::Interstitial), 1);
    EXPECT_EQ(scene.store().getInt("Level"), 6);
    EXPECT_EQ(scene.store().getInt("SavedLevel"), 7);
    // The first load of the scene plus the reload.
    EXPECT_EQ(scene.loadCount("MainScene"), 2);
    // The reloaded scene has a new manager, so it is fetched again after a frame has let it start.
    scene.step();
    EXPECT_EQ(scene.manager().ID, 6);
    EXPECT_TRUE(scene.manager().Levels[6]->activeSelf());
}

TEST(RestartTest, FromThePausePanelReloadsTheSameLevel) {
    Level play(6);
    LevelScene& scene = play.scene;
    // Pausing stops time first, so the later check for scale 1 proves that the new scene resets
    // it.
    scene.click("PauseButton");
    scene.click("PauseRestartButton");
    EXPECT_EQ(scene.store().getInt("Level"), 6);
    EXPECT_EQ(scene.loadCount("MainScene"), 2);
    EXPECT_EQ(scene.ads().main.showCount(AdKind::Interstitial), 1);
    // The new scene starts unpaused.
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
    scene.step();
    EXPECT_EQ(scene.manager().ID, 6);
}

// After the last level "Level" holds 20; the pause panel's Restart reloads without changing it.
TEST(RestartTest, AfterWinningTheLastLevelReplaysIt) {
    Level play(19);
    LevelScene& scene = play.scene;
    play.win();
    scene.step(300);
    ASSERT_EQ(scene.store().getInt("Level"), 20);
    scene.input().setKey(keys::kEscape, true); // the controls are hidden: the back key opens the pause panel
    // The key has to be down during a frame to be noticed. It is released straight after, so that
    // it does not count again.
    scene.step();
    scene.input().setKey(keys::kEscape, false);
    scene.click("PauseRestartButton");
    scene.step();
    GameManager& replay = scene.manager();
    // The stored 20 is out of range, so the reload plays 19, complete with its content, objective
    // and opening cut scene.
    EXPECT_EQ(replay.ID, 19);
    EXPECT_TRUE(replay.Levels[19]->activeSelf());
    EXPECT_EQ(replay.InfoText->text, "Kill Two Enemies Duck.");
    EXPECT_TRUE(replay.StartScene);
    EXPECT_EQ(scene.store().getInt("Level"), 20);
    EXPECT_TRUE(scene.log().errors().empty());
}

TEST(HomeTest, ShowsTheInterstitialAndGoesToTheMenu) {
    Level play(9);
    play.scene.click("PauseButton");
    play.scene.click("HomeButton");
    EXPECT_EQ(play.scene.sceneName(), "MainMenu");
    EXPECT_EQ(play.scene.ads().main.showCount(AdKind::Interstitial), 1);
}

TEST(LevelLostTest, TheFailSoundComesAtOnceAndThePanelThreeSecondsLater) {
    Level play(10);
    LevelScene& scene = play.scene;
    GameManager& gm = play.gm();
    scene.audio().clear();
    gm.ShowFailedBox();
    const auto fails = scene.audio().oneShots("level_fail");
    // No frame has been stepped yet, so the sound comes from the call itself and not from the
    // delayed panel.
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0].volume, 1.0f);
    // One frame short of the 180 that make 3 s.
    scene.step(179);
    EXPECT_FALSE(shown(gm.FailedBox));
    scene.step();
    EXPECT_TRUE(shown(gm.FailedBox));
    EXPECT_TRUE(shown(gm.blackImage));
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());
    // Unlike the objective and pause panels, the failure panel leaves time running.
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
}

TEST(SkipTest, DecliningTheSkipFailsTheLevelAgain) {
    Level play(10);
    LevelScene& scene = play.scene;
    GameManager& gm = play.gm();
    gm.ShowFailedBox();
    scene.step(180);
    scene.click("SkipButton");
    EXPECT_FALSE(shown(gm.FailedBox));
    EXPECT_TRUE(shown(gm.SkipBox));
    // The canvas component is disabled while its object stays active, so both states are checked.
    EXPECT_FALSE(gm.RCCCanvas->enabled());
    EXPECT_TRUE(gm.RCCCanvas->gameObject().activeSelf());
    scene.audio().clear();
    scene.click("SkipNoButton");
    EXPECT_FALSE(shown(gm.SkipBox));
    EXPECT_EQ(scene.audio().oneShots("button_click").size(), 1u);
    // Declining goes through the same failure path as before: the sound at once, the panel 3 s
    // later.
    EXPECT_EQ(scene.audio().oneShots("level_fail").size(), 1u);
    // Clicks run before the frame's time advances: the click's own frame is the first of the 3 s.
    scene.step(178);
    // The click's frame and the 178 after it make 179, one short of 180.
    EXPECT_FALSE(shown(gm.FailedBox));
    scene.step();
    EXPECT_TRUE(shown(gm.FailedBox));
}

TEST(SkipTest, SkipWindowLeavesTheFailurePanelWhenItsImageIsSwitchedOff) {
    Level play(10);
    GameManager& gm = play.gm();
    gm.FailedBox->gameObject().setActive(true);
    // The panel's object stays active with its image disabled. SkipWindow goes by the image, so it
    // does not treat the failure panel as open and leaves the object on.
    gm.FailedBox->setEnabled(false);
    // The stick must be visible here, so that finding it hidden below is the work of SkipWindow.
    ASSERT_TRUE(gm.Joystick->activeSelf());
    gm.SkipWindow();
    EXPECT_TRUE(shown(gm.FailedBox));
    EXPECT_TRUE(shown(gm.SkipBox));
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());
    EXPECT_FALSE(gm.Joystick->activeSelf());
    EXPECT_FALSE(gm.RCCCanvas->enabled());
    gm.SkipYes();
    EXPECT_FALSE(shown(gm.SkipBox));
}

TEST(PauseTest, PauseAndResumeWithTheInactivePlayerBringBackOnlyTheControlsCanvas) {
    Level play(0);
    LevelScene& scene = play.scene;
    GameManager& gm = play.gm();
    // Resume has to obey the same rule as ShowCanvas: without an active player the canvas returns,
    // but the stick and buttons stay hidden.
    gm.Player->setActive(false);
    scene.click("PauseButton");
    EXPECT_TRUE(shown(gm.PauseBox));
    EXPECT_TRUE(shown(gm.blackImage));
    EXPECT_EQ(scene.engine().time().timeScale, 0.0f);
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());
    const double pausedAt = scene.now();
    scene.step(30);
    EXPECT_EQ(scene.now(), pausedAt);
    scene.click("ResumeButton");
    EXPECT_FALSE(shown(gm.PauseBox));
    EXPECT_FALSE(shown(gm.blackImage));
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
    EXPECT_TRUE(gm.ButonsCanvas->gameObject().activeSelf());
    EXPECT_FALSE(gm.Joystick->activeSelf());
    for (const auto& button : gm.CfppButtons)
        EXPECT_FALSE(button->activeSelf());
}

// Every button operation clicks once, except Next, the skip offer and the no-video notice's close.
TEST(ButtonSoundTest, EachButtonOperationClicksOnceExceptTheSilentOnes) {
    struct Case {
        const char* name;
        // The operations are called directly as member functions, so the sounds counted come from
        // them and not from a button in the scene.
        void (GameManager::*operation)();
        size_t clicks;
    };
    const Case cases[] = {
        {"SuccessNext", &GameManager::SuccessNext, 0},
        {"SuccessRestart", &GameManager::SuccessRestart, 1},
        {"Restart", &GameManager::Restart, 1},
        {"Home", &GameManager::Home, 1},
        {"Pause", &GameManager::Pause, 1},
        {"Resume", &GameManager::Resume, 1},
        {"SkipWindow", &GameManager::SkipWindow, 0},
        {"SkipYes", &GameManager::SkipYes, 1},
        {"SkipNO", &GameManager::SkipNO, 1},
        {"RateUs", &GameManager::RateUs, 1},
        {"NoRate", &GameManager::NoRate, 1},
        {"NotAvilableOff", &GameManager::NotAvilableOff, 0},
    };
    for (const Case& c : cases) {
        // A new scene for each row, because some operations load another scene and others stop
        // time or open a panel.
        Level play(2);
        play.scene.audio().clear();
        (play.gm().*c.operation)();
        EXPECT_EQ(play.scene.audio().oneShots("button_click").size(), c.clicks) << c.name;
    }
}

TEST(RateTest, RateUsOpensExactlyTheGamesStorePage) {
    Level play(1);
    LevelScene& scene = play.scene;
    GameManager& gm = play.gm();
    // The rating panel is opened by hand, so that closing it can be observed.
    gm.RateBox->gameObject().setActive(true);
    scene.audio().clear();
    gm.RateUs();
    EXPECT_FALSE(shown(gm.RateBox));
    EXPECT_EQ(scene.urls().opened(),
              std::vector<std::string>{"market://details?id=" + std::string(AdUnits::GAME_BUNDLE)});
    EXPECT_EQ(scene.audio().oneShots("button_click").size(), 1u);
    gm.RateBox->gameObject().setActive(true);
    gm.NoRate();
    EXPECT_FALSE(shown(gm.RateBox));
    // The count stays at the one page opened by RateUs: NoRate closes the panel without opening
    // another.
    EXPECT_EQ(scene.urls().opened().size(), 1u);
}

TEST(PopupTest, NotAvilableOffClosesTheNoVideoNoticeWithoutAClick) {
    Level play(1);
    GameManager& gm = play.gm();
    gm.VideoNotAvailPopup->gameObject().setActive(true);
    play.scene.audio().clear();
    play.scene.click("PopupCloseButton");
    EXPECT_FALSE(shown(gm.VideoNotAvailPopup));
    // Checks for no sound of any kind, which is stricter than counting button clicks.
    EXPECT_TRUE(play.scene.audio().plays().empty());
}

} // namespace
