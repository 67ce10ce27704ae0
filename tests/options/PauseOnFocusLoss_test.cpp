#include "level_flow/GameManager.h"
#include "options/PauseOnFocusLoss.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/core/SceneObject.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using namespace mallard::test;

namespace {

// The level scene with the pause on focus loss added as an object of its own, as the scene file adds it.
void addFocusPause(LevelScene& scene) {
    SceneObject& holder = scene.engine().createObject("FocusPause");
    holder.addComponent<PauseOnFocusLoss>().pauseButton = *scene.find("PauseButton").getComponent<Button>();
}

bool pauseShown(LevelScene& scene) {
    return scene.manager().PauseBox->gameObject().activeSelf();
}

} // namespace

TEST(PauseOnFocusLoss, DuringPlayOpensThePausePanelAsItsButtonWouldOnceForEachLoss) {
    LevelScene scene;
    scene.storeLevel(2);
    addFocusPause(scene);
    scene.startPlay();
    ASSERT_FALSE(pauseShown(scene));
    const size_t clicksBefore = scene.audio().oneShots().size();

    scene.application().setFocused(false);
    scene.step();
    EXPECT_TRUE(pauseShown(scene));
    EXPECT_EQ(scene.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(scene.manager().blackImage->gameObject().activeSelf());
    EXPECT_EQ(scene.audio().oneShots().size(), clicksBefore + 1); // the pause button's own click sound

    // Still away, and back: nothing more happens; the player resumes.
    scene.step(30);
    scene.application().setFocused(true);
    scene.step();
    EXPECT_EQ(scene.audio().oneShots().size(), clicksBefore + 1);
    scene.click("ResumeButton");
    ASSERT_FALSE(pauseShown(scene));
    scene.step(10);
    EXPECT_FALSE(pauseShown(scene));
    EXPECT_EQ(scene.engine().time().timeScale, 1.0f);

    // A second loss pauses again.
    scene.application().setFocused(false);
    scene.step();
    EXPECT_TRUE(pauseShown(scene));
}

TEST(PauseOnFocusLoss, WithAPanelUpOrTimeStoppedNothingChanges) {
    LevelScene scene;
    scene.storeLevel(2);
    addFocusPause(scene);
    scene.step(); // start-up: the opening cut scene, then the objective panel with time stopped
    scene.engine().setTimeScale(0.0f);
    scene.application().setFocused(false);
    scene.step();
    EXPECT_FALSE(pauseShown(scene));

    LevelScene panelUp;
    panelUp.storeLevel(2);
    addFocusPause(panelUp);
    panelUp.startPlay();
    panelUp.manager().HideCanvas(); // a panel is up: the controls, the pause button among them, are hidden
    panelUp.application().setFocused(false);
    panelUp.step();
    EXPECT_FALSE(pauseShown(panelUp));
    EXPECT_EQ(panelUp.engine().time().timeScale, 1.0f);
}
