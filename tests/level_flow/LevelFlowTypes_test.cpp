#include "level_flow/LevelFlowTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// The level scene, its buttons and the delayed calls of the other folders find these by these exact names, fields in
// declaration order. A type left out of registerLevelFlowTypes fails here rather than at a scene load.
TEST(LevelFlowTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"CLProgress", {}, {}},
        {"LevelProgress",
         {"ProgressText", "CoinsText", "Arrow", "ArrowSprites", "PlayCamera", "PlayControls", "ArrowMargin"},
         {}},
        {"LevelResult", {"SuccessText", "Stars", "StarOn", "StarOff", "FailReason", "PlayControls"}, {}},
        {"GameManager",
         {"ID",
          "T_Score",
          "PlayerHealth",
          "TextureNo",
          "TimeCount",
          "LowHealth",
          "successbool",
          "stopbool",
          "StartScene",
          "TimeBool",
          "Levels",
          "PlayerSpawnPosition",
          "CfppButtons",
          "Player",
          "Mate",
          "Joystick",
          "TrackPad",
          "TriggerParticle",
          "HealthBar",
          "PatchCollider",
          "Maincam",
          "Success_box_1",
          "MainCamera",
          "ParkingFill",
          "SuccessBox",
          "FailedBox",
          "PauseBox",
          "SkipBox",
          "RateBox",
          "InfoBox",
          "MiniMap",
          "FadeImage",
          "VideoNotAvailPopup",
          "BannerImage",
          "blackImage",
          "InfoText",
          "HealthText",
          "CoinsText",
          "RCCCanvas",
          "levelup",
          "ButonsCanvas",
          "TimerText",
          "TimerImage",
          "HandImage",
          "TutorialCanvas",
          "TutorialPanel",
          "ButtonSound",
          "FailSound",
          "SuccessSound",
          "CutSceneCam",
          "CutSceneNo"},
         {"PlayerPosiTion", "LoadLevel",      "ShowSuccessBox", "ShowFailedBox",   "FailedBox1",
          "LevelComplete",  "LevelUP",        "SuccessNext",    "OnSuccessCam",    "OffSuccessCam",
          "Home",           "Pause",          "Resume",         "Restart",         "SuccessRestart",
          "SkipWindow",     "SkipYes",        "SkipNO",         "RateUs",          "NoRate",
          "NotAvilableOff", "Adds",           "HideBanner",     "ShowWinBanner",   "HideCanvas",
          "ShowCanvas",     "HideGameGUI",    "ShowGameGUI",    "f_StartCutScene", "ShowInfoBox",
          "HideInfoBox",    "InfoOK",         "TutorialFun",    "DialogueCheck",   "ButtonClickSound",
          "ImageFade",      "FadeImageFalse", "fading",         "unFading"}},
    };
    TypeRegistry registry;
    registerLevelFlowTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
