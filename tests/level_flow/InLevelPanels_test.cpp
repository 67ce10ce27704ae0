#include "level_flow/GameManager.h"
#include "objectives/DirectionCheckpoint.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "support/level/LevelScene.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

bool shown(const Ref<Image>& image) {
    return image->gameObject().activeSelf();
}

// Started in level 0, whose start-up runs no cut scene.
struct PanelsTest : ::testing::Test {
    void SetUp() override {
        scene.storeLevel(0);
        scene.step();
    }
    GameManager& gm() { return scene.manager(); }
    // Collects the flags into one list, so that a single comparison covers which buttons are on
    // and how many there are.
    std::vector<bool> buttons() {
        std::vector<bool> out;
        for (const auto& b : gm().CfppButtons)
            out.push_back(b->activeSelf());
        return out;
    }
    LevelScene scene;
};

TEST_F(PanelsTest, ShowCanvasBringsBackTheStickAndTheFirstThreeButtonsOnly) {
    // Hiding first gives a known starting point, so the buttons seen afterwards were switched on
    // by ShowCanvas.
    gm().HideCanvas();
    EXPECT_EQ(buttons(), std::vector<bool>(5, false));
    gm().ShowCanvas();
    EXPECT_TRUE(gm().ButonsCanvas->gameObject().activeSelf());
    EXPECT_TRUE(gm().Joystick->activeSelf());
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(PanelsTest, ShowCanvasWithTheInactivePlayerShowsOnlyTheControlsCanvas) {
    // Start-up has already hidden the stick and buttons, so no HideCanvas is needed. With the
    // player inactive, ShowCanvas must leave them hidden although their canvas comes on.
    gm().Player->setActive(false);
    gm().ShowCanvas();
    EXPECT_TRUE(gm().ButonsCanvas->gameObject().activeSelf());
    EXPECT_FALSE(gm().Joystick->activeSelf());
    EXPECT_EQ(buttons(), std::vector<bool>(5, false));
}

TEST_F(PanelsTest, GameGuiTogglesOnlyTheStickAndShowGameGuiObeysTheGoalFlag) {
    gm().ShowCanvas();
    gm().HideGameGUI();
    EXPECT_FALSE(gm().Joystick->activeSelf());
    EXPECT_TRUE(gm().ButonsCanvas->gameObject().activeSelf());
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, false, false}));
    // The order matters: the pass with false leaves the stick visible, so the pass with true
    // proves that ShowGameGUI switches it off rather than just leaving it alone.
    for (const bool goalReached : {false, true}) {
        DirectionCheckpoint::success_cond = goalReached;
        gm().ShowGameGUI();
        EXPECT_EQ(gm().Joystick->activeSelf(), !goalReached);
    }
    // The flag is static and outlives the scene, so it is put back for later tests in the same
    // process. The checks above are EXPECTs, which do not leave the test early, so this line is
    // still reached when one fails.
    DirectionCheckpoint::success_cond = false;
}

TEST_F(PanelsTest, ClickSoundsPlayTheButtonSoundAtHalfVolumeOverEachOther) {
    scene.audio().clear();
    gm().ButtonClickSound();
    // DialogueCheck is heard as the same click. Both calls fall between two frames and must give
    // two separate one-shots, the second not replacing the first.
    gm().DialogueCheck();
    const auto clicks = scene.audio().oneShots("button_click");
    ASSERT_EQ(clicks.size(), 2u);
    for (const auto& click : clicks)
        EXPECT_EQ(click.volume, 0.5f);
}

TEST_F(PanelsTest, ObjectivePanelStopsTimeUntilConfirmed) {
    gm().ShowInfoBox();
    EXPECT_TRUE(shown(gm().InfoBox));
    EXPECT_TRUE(shown(gm().blackImage));
    EXPECT_EQ(scene.engine().time().timeScale, 0.0f);
    // The scene clock counts scaled time, so 30 frames at scale 0 must leave it exactly here.
    const double frozenAt = scene.now();
    scene.step(30);
    EXPECT_EQ(scene.now(), frozenAt);
    scene.audio().clear();
    scene.click("InfoOKButton");
    EXPECT_FALSE(shown(gm().InfoBox));
    EXPECT_FALSE(shown(gm().blackImage));
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
    EXPECT_EQ(scene.audio().oneShots("button_click").size(), 1u);
    // Confirming also brings in the controls, which start-up had hidden.
    EXPECT_TRUE(gm().Joystick->activeSelf());
}

TEST(ObjectivePanelTest, ConfirmingShowsTheHandHintInLevelOneOnly) {
    for (int level = 0; level < LevelScene::kLevels; ++level) {
        // A new scene is built for each level, because the level is picked at start-up from the
        // stored number.
        LevelScene scene;
        scene.storeLevel(level);
        scene.startPlay();
        EXPECT_EQ(shown(scene.manager().HandImage), level == 1) << "level " << level;
    }
}

// Level 4 with default record values: start point, drift at 2 units per second, panel after 3 s.
TEST(OpeningCutSceneTest, GlidesFromTheStartPointTowardTheTargetThenRaisesTheObjectivePanel) {
    LevelScene scene;
    scene.storeLevel(4);
    GameManager& gm = scene.manager();
    const GameManager::StartCutScene& record = gm.CutSceneNo[4];
    // A known rotation serves two checks: it fixes the direction of the start-up nudge, and it
    // shows later that the camera keeps the start point's rotation instead of turning toward the
    // target.
    const glm::quat startRotation = quatFromEulerDegrees({0.0f, 90.0f, 0.0f});
    record.StartPoint->transform().localRotation = startRotation;
    const glm::vec3 target = record.TargetPoint->transform().position();
    // Start-up nudges the camera along its forward (+x here) by one frame's dt, then the frame drifts it by 2 dt.
    const float dt = scene.dt();
    const glm::vec3 nudged = record.StartPoint->transform().position() + glm::vec3(dt, 0.0f, 0.0f);
    // At 60 frames per second the nudge is about 0.0167 units and the drift about 0.0333. The
    // drift's direction is taken from the nudged position, because the nudge comes first.
    const glm::vec3 afterFirstFrame = nudged + glm::normalize(target - nudged) * (2.0f * dt);
    scene.step();
    Transform& camera = gm.CutSceneCam->transform();
    EXPECT_TRUE(gm.StartScene);
    EXPECT_TRUE(gm.CutSceneCam->gameObject().activeSelf());
    EXPECT_FALSE(gm.MainCamera->gameObject().activeSelf());
    EXPECT_LT(glm::length(camera.position() - afterFirstFrame), 1e-4f);
    float distance = glm::length(target - camera.position());
    // Frame 1 was the step above, so this loop runs up to the last frame before the cut scene
    // ends.
    for (int frame = 2; frame <= 180; ++frame) {
        scene.step();
        const float now = glm::length(target - camera.position());
        // The distance shrinks by the full step length only if the camera heads straight for the
        // target, so this checks speed and direction together. The tolerance absorbs float
        // rounding.
        ASSERT_NEAR(distance - now, 2.0f * dt, 1e-4f) << "frame " << frame;
        distance = now;
        ASSERT_FALSE(shown(gm.InfoBox)) << "frame " << frame;
    }
    EXPECT_LT(glm::length(camera.rotation() - startRotation), 1e-5f);
    // Start-up ran in frame 1, so this is frame 181, 180 frames later.
    scene.step(); // 3 s after start-up
    EXPECT_FALSE(gm.StartScene);
    EXPECT_TRUE(gm.MainCamera->gameObject().activeSelf());
    EXPECT_FALSE(gm.CutSceneCam->gameObject().activeSelf());
    EXPECT_TRUE(shown(gm.InfoBox));
    EXPECT_EQ(scene.engine().time().timeScale, 0.0f);
    EXPECT_EQ(gm.InfoText->text, "A Duck is in Danger Protect her and make her your partner.");
    // Frozen until the player confirms; the controls come with the confirmation.
    const double frozenAt = scene.now();
    scene.step(120);
    EXPECT_EQ(scene.now(), frozenAt);
    // The main camera is back, but the controls stay hidden as long as the objective panel is
    // open.
    EXPECT_FALSE(gm.ButonsCanvas->gameObject().activeSelf());
    scene.click("InfoOKButton");
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);
    EXPECT_TRUE(gm.ButonsCanvas->gameObject().activeSelf());
    EXPECT_TRUE(gm.Joystick->activeSelf());
}

TEST(OpeningCutSceneTest, TheCameraStopsAtTheTarget) {
    LevelScene scene;
    scene.storeLevel(6);
    GameManager& gm = scene.manager();
    // The scene must outlast the glide: 20 units at 2 units per second take 10 s, and the default
    // length of 3 s would end it long before arrival.
    gm.CutSceneNo[6].TimeOfScene = 12.0f; // the target is 20 units away: reached after 10 s
    // 660 frames are 11 s, 1 s after the arrival and 1 s before the cut scene ends.
    scene.step(11 * 60);
    EXPECT_TRUE(gm.StartScene);
    // Exact equality holds only if the last step lands on the target. A camera that kept taking
    // full steps would swing around it.
    EXPECT_EQ(gm.CutSceneCam->transform().position(), gm.CutSceneNo[6].TargetPoint->transform().position());
}

TEST(OpeningCutSceneTest, AMissingRecordRaisesThePanelAtOnceAndSaysSo) {
    LevelScene scene;
    scene.storeLevel(14);
    // Leaves records 0 to 9, so level 14 lies past the end of the table. It has to be cut before
    // the first frame, in which start-up looks the record up.
    scene.manager().CutSceneNo.resize(10);
    scene.step();
    GameManager& gm = scene.manager();
    EXPECT_FALSE(gm.StartScene);
    EXPECT_TRUE(shown(gm.InfoBox));
    EXPECT_EQ(scene.log().errors(),
              std::vector<std::string>{"GameManager.CutSceneNo has no start and target point for level 14; the "
                                       "objective panel is shown without the opening cut scene"});
}

// Four pages: 1 and 3 turn pages, 4 leaves the last page for the level, 5 only clicks.
TEST(TutorialTest, FourPagesLeadIntoTheLevelAndAreRememberedAsFinished) {
    LevelScene scene;
    scene.storeLevel(6, false);
    scene.step();
    GameManager& gm = scene.manager();
    // Reads the pages afresh at each call, so it can be used after every turn.
    auto pages = [&] {
        std::vector<bool> out;
        for (const auto& page : gm.TutorialPanel)
            out.push_back(page->gameObject().activeSelf());
        return out;
    };
    ASSERT_EQ(pages(), (std::vector<bool>{true, false, false, false}));
    scene.audio().clear();
    // While pages turn, argument n hides page n - 1 and shows page n: 1 goes from the first page
    // to the second, 3 from the third to the last.
    gm.TutorialFun(1);
    EXPECT_EQ(pages(), (std::vector<bool>{false, true, false, false}));
    gm.TutorialFun(2);
    gm.TutorialFun(3);
    EXPECT_EQ(pages(), (std::vector<bool>{false, false, false, true}));
    // The level's content stays off while the last page is open. It comes with argument 4, which
    // also sets the objective text and stores the tutorial as finished.
    EXPECT_FALSE(gm.Levels[6]->activeSelf());
    gm.TutorialFun(4);
    EXPECT_EQ(pages(), std::vector<bool>(4, false));
    EXPECT_TRUE(gm.Levels[6]->activeSelf());
    EXPECT_EQ(gm.InfoText->text, "Your partner is protecting the egg collect some worm and take them to your partner.");
    EXPECT_EQ(scene.store().getInt("Tutorial"), 1);
    EXPECT_TRUE(gm.TutorialCanvas->gameObject().activeSelf());
    // A marker value: if argument 5 stored the finished flag again, the 7 would turn back into 1.
    scene.store().setInt("Tutorial", 7);
    gm.TutorialFun(5);
    EXPECT_EQ(pages(), std::vector<bool>(4, false));
    EXPECT_EQ(scene.store().getInt("Tutorial"), 7);
    EXPECT_EQ(scene.audio().oneShots("button_click").size(), 5u);
    EXPECT_TRUE(scene.log().errors().empty());
}

// A whole fade in frames at 60 per second: 21 steps up, a second opaque, 21 steps down, then the cover goes.
TEST(FadeTest, AWholeFadeCountedInFrames) {
    LevelScene scene;
    scene.storeLevel(0);
    scene.startPlay();
    GameManager& gm = scene.manager();
    auto& cover = *gm.FadeImage->gameObject().getComponent<CanvasGroup>();
    // Frame 0 gives 0.05 and frame 19 reaches 1. Frame 20 would give 1.05 and is capped. Frame 81
    // gives 0.95, frame 100 reaches 0, and frame 101 would give -0.05 and is held at 0.
    auto expectedAlpha = [](int frame) {
        if (frame <= 20) return std::min(1.0f, 0.05f * static_cast<float>(frame + 1));
        if (frame <= 80) return 1.0f;
        return std::max(0.0f, 1.0f - 0.05f * static_cast<float>(frame - 80));
    };
    gm.ImageFade(); // its first step runs at once
    // The cover stays active through frames 100 and 101, although its alpha is already 0. It is
    // switched off in frame 102.
    for (int frame = 0; frame <= 101; ++frame) {
        if (frame > 0) scene.step();
        ASSERT_TRUE(shown(gm.FadeImage)) << "frame " << frame;
        ASSERT_NEAR(cover.alpha, expectedAlpha(frame), 1e-5f) << "frame " << frame;
    }
    scene.step();
    EXPECT_FALSE(shown(gm.FadeImage));
}

TEST(FadeTest, StopsWithTimeAndTheCoverCanBeTakenAway) {
    LevelScene scene;
    scene.storeLevel(0);
    scene.startPlay();
    GameManager& gm = scene.manager();
    auto& cover = *gm.FadeImage->gameObject().getComponent<CanvasGroup>();
    gm.ImageFade();
    scene.step(5);
    gm.Pause();
    const float alpha = cover.alpha;
    scene.step(5); // 0.005 s waits still take a frame each, but a frame of scaled time 0 never reaches them
    EXPECT_EQ(cover.alpha, alpha);
    gm.FadeImageFalse();
    EXPECT_FALSE(shown(gm.FadeImage));
}

TEST(FadeTest, TheObjectivePanelEndsAFadeSoItShowsOverTheDimmedScene) {
    LevelScene scene;
    scene.storeLevel(0);
    scene.startPlay();
    GameManager& gm = scene.manager();
    gm.ImageFade();
    scene.step(30);
    ASSERT_TRUE(shown(gm.FadeImage));
    gm.ShowInfoBox();
    EXPECT_FALSE(shown(gm.FadeImage));
    EXPECT_TRUE(shown(gm.blackImage)); // the dimming
    gm.InfoOK();
    scene.step(120); // the fade's routine is gone: no black comes back after the panel
    EXPECT_FALSE(shown(gm.FadeImage));
}

// A scene that lacks part of the wiring says so once per stay, not on every call that meets the gap.
TEST(WiringErrorTest, EachMissingPieceIsLoggedOncePerStay) {
    LevelScene scene;
    scene.storeLevel(0);
    GameManager& gm = scene.manager();
    // Drops entries 3 and 4 of the five buttons, so calls that go through the whole row meet two
    // gaps.
    gm.CfppButtons.resize(3);
    gm.FadeImage = gm.ParkingFill; // an image without a canvas group
    scene.startPlay();
    gm.HideCanvas();
    gm.ShowCanvas();
    gm.ImageFade();
    // 120 frames are longer than the 102 a fade takes, so the first fade is over before the second
    // begins and meets the same gap again.
    scene.step(120);
    gm.ImageFade();
    scene.step(120);
    EXPECT_FALSE(gm.FadeImage->gameObject().activeSelf()); // the cover still comes and goes
    EXPECT_EQ(
        scene.log().errors(),
        (std::vector<std::string>{"GameManager.CfppButtons has no entry 3", "GameManager.CfppButtons has no entry 4",
                                  "GameManager.FadeImage \"ParkingFill\" has no CanvasGroup to fade"}));
}

} // namespace
