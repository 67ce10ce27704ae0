/*
 * Plays the main menu as a user would, with button clicks and the back key, and reads the results
 * from the recording services: sounds from the mixer, links from the URL opener, adverts from the
 * test networks and values from the memory store. Tests of the buttons first call reachMainMenu,
 * because the main canvas is hidden until the boot has run; the back key tests work from the first
 * frame. Click sounds add up over the life of a world, so an expected count covers the whole test
 * up to that point.
 */
#include "frontend/MainMenu.h"

#include "ads/AdUnits.h"
#include "frontend/FrontEndWorld.h"
#include "level_flow/StoredProgress.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace mallard;
using mallard::test::FrontEndWorld;

// The reset test both fills and checks these keys, so a key added to StoredProgress needs an entry
// here to be covered.
constexpr std::string_view kStoredKeys[] = {StoredProgress::Level,      StoredProgress::SavedLevel,
                                            StoredProgress::TotalMoney, StoredProgress::Texture,
                                            StoredProgress::Tutorial,   StoredProgress::Loading};

// Past the boot loader and the menu switch, with the adverts loaded.
void reachMainMenu(FrontEndWorld& w) {
    // The boot must be over by 18.5 s. A failed ASSERT below leaves only this helper, and the
    // calling test would go on with the menu still hidden.
    w.stepUntil(18.5);
    ASSERT_TRUE(w.find("MainCanvas").activeSelf());
}

int clicks(FrontEndWorld& w) {
    return static_cast<int>(w.audio().oneShots("button_click").size());
}

bool exitDialogShown(FrontEndWorld& w) {
    return w.find("ExitCanvas").activeSelf();
}

bool mainCanvasInteractable(FrontEndWorld& w) {
    return w.find("MainCanvas").getComponent<CanvasGroup>()->interactable;
}

TEST(MainMenuBackKey, HeldFromTheFirstFrameOpensTheDialogOnceOverTheBootCanvas) {
    FrontEndWorld w;
    w.holdBackKey(true);
    w.step();
    EXPECT_TRUE(exitDialogShown(w));
    EXPECT_TRUE(w.find("LoadingCanvas").activeSelf());
    EXPECT_FALSE(mainCanvasInteractable(w));
    // Holding the key for 120 more frames neither closes the dialog nor plays a second click, so
    // one press counts once however long it lasts.
    w.step(120);
    EXPECT_TRUE(exitDialogShown(w));
    EXPECT_EQ(clicks(w), 1);
    const std::vector<RecordingMixer::Play> sounds = w.audio().oneShots("button_click");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].volume, MainMenu::kClickVolume);
}

TEST(MainMenuBackKey, AKeyStillHeldFromTheLevelSelectionOpensTheDialogOnTheMenusFirstFrame) {
    FrontEndWorld w;
    w.engine().loadScene("LevelSelector");
    w.step();
    ASSERT_EQ(w.sceneName(), "LevelSelector");
    w.holdBackKey(true);
    // The held key sends the level selection back to the menu within this step. The menu's start
    // steps come with the following one, which is why the dialog is still closed here.
    w.step();
    ASSERT_EQ(w.sceneName(), "MainMenu");
    EXPECT_FALSE(exitDialogShown(w));
    w.step();
    EXPECT_TRUE(exitDialogShown(w));
    w.step(30);
    EXPECT_EQ(w.sceneName(), "MainMenu");
    // The constructor made the first load and the back key the second; a third would mean the held
    // key had reloaded the menu.
    EXPECT_EQ(w.loadCount("MainMenu"), 2);
}

TEST(MainMenuExitDialog, BlocksTheMainCanvasUntilNOExitAndYesExitQuits) {
    FrontEndWorld w;
    reachMainMenu(w);
    w.store().setInt(StoredProgress::SavedLevel, 4);
    w.click("ExitButton");
    EXPECT_TRUE(exitDialogShown(w));
    EXPECT_FALSE(mainCanvasInteractable(w));
    // The open dialog makes the canvas group not interactable, so this click must neither clear
    // the store nor make a sound.
    w.click("ResetButton");
    EXPECT_EQ(w.store().getInt(StoredProgress::SavedLevel), 4);
    EXPECT_EQ(clicks(w), 1);

    w.click("NoButton");
    EXPECT_FALSE(exitDialogShown(w));
    EXPECT_TRUE(mainCanvasInteractable(w));
    w.click("ResetButton");
    EXPECT_FALSE(w.store().hasKey(StoredProgress::SavedLevel));
    // Exit, No and the second Reset each sounded; the blocked Reset did not, or this would be 4.
    EXPECT_EQ(clicks(w), 3);

    w.click("ExitButton");
    EXPECT_FALSE(w.application().isQuitRequested());
    w.click("YesButton");
    EXPECT_TRUE(w.application().isQuitRequested());
}

TEST(MainMenuReset, ClearsEveryStoredValueAndTheMenuStays) {
    FrontEndWorld w;
    reachMainMenu(w);
    for (std::string_view key : kStoredKeys)
        w.store().setInt(key, 7);
    // A key outside the list shows that the reset empties the whole store instead of removing
    // known keys one by one.
    w.store().setInt("SomethingElse", 3);
    w.click("ResetButton");
    for (std::string_view key : kStoredKeys)
        EXPECT_FALSE(w.store().hasKey(key)) << key;
    EXPECT_FALSE(w.store().hasKey("SomethingElse"));
    EXPECT_EQ(clicks(w), 1);
    w.step(60);
    EXPECT_EQ(w.sceneName(), "MainMenu");
    // One load is the constructor's own, so the reset did not reload the scene.
    EXPECT_EQ(w.loadCount("MainMenu"), 1);
    EXPECT_TRUE(w.find("MainCanvas").activeSelf());
}

TEST(MainMenuLinks, RateAndMoreGamesOpenTheAdManagersLinksWithAClick) {
    FrontEndWorld w;
    reachMainMenu(w);
    w.click("RateButton");
    w.click("MoreGamesButton");
    // Comparing the whole list checks the order of the links too, and that each click opened
    // exactly one.
    EXPECT_EQ(w.urls().opened(), (std::vector<std::string>{"market://details?id=" + std::string(AdUnits::GAME_BUNDLE),
                                                           "market://search?q=pub:Mallard+Games"}));
    EXPECT_EQ(clicks(w), 2);
}

TEST(MainMenuPlay, ShowsTheLoadedInterstitialThenTheLoadingObjectLoadsTheLevelSelection) {
    FrontEndWorld w;
    reachMainMenu(w);
    // Starting from zero ties the single show below to the Play click.
    ASSERT_EQ(w.ads().main.showCount(AdKind::Interstitial), 0);
    w.click("PlayButton");
    EXPECT_EQ(w.ads().main.showCount(AdKind::Interstitial, AdUnits::MAIN_INTERSTITIAL), 1);
    EXPECT_EQ(clicks(w), 1);
    EXPECT_TRUE(w.find("LoadingAfterMenu").activeSelf());
    EXPECT_TRUE(w.stepUntilScene("LevelSelector"));
}

TEST(MainMenuPlay, WithoutAnAdManagerTheMenuStillGoesOn) {
    FrontEndWorld w;
    reachMainMenu(w);
    w.engine().destroy(w.find("AdManager"));
    w.step();
    w.click("PlayButton");
    EXPECT_TRUE(w.log().contains("MainMenu.PlayLevel: no ad manager is running; its advert or link is skipped"));
    EXPECT_TRUE(w.stepUntilScene("LevelSelector"));
}

TEST(MainMenuPopup, NotavailablepopupHidesThePopupWithoutASound) {
    FrontEndWorld w;
    reachMainMenu(w);
    // Shown by hand, because this test is only about closing it.
    w.find("NotAvailablePopup").setActive(true);
    w.click("PopupCloseButton");
    EXPECT_FALSE(w.find("NotAvailablePopup").activeSelf());
    EXPECT_EQ(clicks(w), 0);
}

TEST(MainMenuPlayWait, ShowsThePlayButtonThreeSecondsAfterItIsStarted) {
    FrontEndWorld w;
    reachMainMenu(w);
    SceneObject& play = w.find("PlayButton");
    play.setActive(false);
    // Started through its name; a false result stops the test here, before the timing below could
    // mislead.
    ASSERT_TRUE(w.find("MainMenu").getComponent<MainMenu>()->call("playWait"));
    const double started = w.now();
    w.stepUntil(started + MainMenu::kPlayWaitSeconds - 0.05);
    EXPECT_FALSE(play.activeSelf());
    w.stepUntil(started + MainMenu::kPlayWaitSeconds + 0.05);
    EXPECT_TRUE(play.activeSelf());
}

TEST(MainMenuStart, SetsTheTimeScaleToOne) {
    FrontEndWorld w;
    // Without the boot loader, which sets it too; an object being destroyed never starts.
    w.engine().destroy(w.find("Menu"));
    // Set before the first step, so the menu's start steps still lie ahead and have a wrong value
    // to correct.
    w.engine().setTimeScale(0.0f);
    w.step();
    EXPECT_EQ(w.engine().time().timeScale, 1.0f);
}

} // namespace
