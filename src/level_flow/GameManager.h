#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {
class AudioSource;
class CanvasGroup;
class SettingsStore;
class ThirdNetworkBanner;
} // namespace mallard
class AdManager;
class CLProgress;
class PlayerActive;
class TriggerScript;
struct LevelRow;

// The spine of the level scene: one stay in one of the twenty levels, from start-up through the objective
// panel and play to the result screens, and every panel, button and camera switch on the way. It sits on the
// manager object with CLProgress, TriggerScript, QuestGame, PlayerActive and an AudioSource.
class GameManager : public mallard::Component {
    MALLARD_COMPONENT(GameManager)

private:
    std::string key = "Level"; // settings-store key of the level index to play

public:
    // The opening camera glide of one level.
    struct StartCutScene {
        MALLARD_RECORD();
        mallard::Ref<mallard::SceneObject> StartPoint;  // the camera starts at its position and rotation
        mallard::Ref<mallard::SceneObject> TargetPoint; // the camera drifts toward its position
        float TimeOfScene = 3.0f;                       // seconds until the objective panel ends the glide
    };

    // Before every component that reads the level index in its own start step (QuestGame among them).
    static constexpr int kExecutionOrder = -100;
    // The cut-scene camera's drift, units per second of scaled time.
    static constexpr float kCutSceneSpeed = 2.0f;

    // The one manager of the level scene; set at start-up and never cleared.
    static inline mallard::Ref<GameManager> Instance;

    int32_t ID = 0;           // the level index being played, 0..19
    int32_t T_Score = 0;      // the stored coin total, read at start-up and updated by the level reward
    int32_t PlayerHealth = 0; // nothing reads it
    int32_t TextureNo = 0;
    float TimeCount = 60.0f;                                // seconds left on the level timer
    bool LowHealth = false;                                 // nothing reads it
    bool successbool = false;                               // the success panel has been shown in this stay
    bool stopbool = true;                                   // nothing reads it
    bool StartScene = false;                                // the opening cut scene is running
    bool TimeBool = false;                                  // the level timer runs
    std::vector<mallard::Ref<mallard::SceneObject>> Levels; // content root per level
    std::vector<mallard::Ref<mallard::SceneObject>> PlayerSpawnPosition; // spawn point per level
    std::vector<mallard::Ref<mallard::SceneObject>> CfppButtons;         // action buttons: 0..2 shown, 3 and 4 not
    mallard::Ref<mallard::SceneObject> Player;
    mallard::Ref<mallard::SceneObject> Mate;
    mallard::Ref<mallard::SceneObject> Joystick;
    mallard::Ref<mallard::SceneObject> TrackPad;        // nothing reads it
    mallard::Ref<mallard::SceneObject> TriggerParticle; // nothing reads it
    mallard::Ref<mallard::SceneObject> HealthBar;
    std::vector<mallard::Ref<mallard::SceneObject>> PatchCollider; // nothing reads it
    mallard::Ref<mallard::SceneObject> Maincam;                    // nothing reads it
    mallard::Ref<mallard::SceneObject> Success_box_1;              // the success panel of the last level
    mallard::Ref<mallard::Camera> MainCamera;
    mallard::Ref<mallard::Image> ParkingFill; // nothing reads it
    mallard::Ref<mallard::Image> SuccessBox;
    mallard::Ref<mallard::Image> FailedBox;
    mallard::Ref<mallard::Image> PauseBox;
    mallard::Ref<mallard::Image> SkipBox;
    mallard::Ref<mallard::Image> RateBox;
    mallard::Ref<mallard::Image> InfoBox;   // the objective panel
    mallard::Ref<mallard::Image> MiniMap;   // nothing reads it
    mallard::Ref<mallard::Image> FadeImage; // carries the canvas group whose alpha fades
    mallard::Ref<mallard::Image> VideoNotAvailPopup;
    mallard::Ref<mallard::Image> BannerImage; // the promotion banner panel of the success screen
    mallard::Ref<mallard::Image> blackImage;  // the backdrop behind the panels
    mallard::Ref<mallard::Text> InfoText;
    mallard::Ref<mallard::Text> HealthText; // nothing reads it
    mallard::Ref<mallard::Text> CoinsText;  // nothing reads it
    mallard::Ref<mallard::Canvas> RCCCanvas;
    mallard::Ref<mallard::Button> levelup;      // nothing reads it
    mallard::Ref<mallard::Canvas> ButonsCanvas; // the on-screen controls
    mallard::Ref<mallard::Text> TimerText;
    mallard::Ref<mallard::Image> TimerImage;                 // nothing reads it
    mallard::Ref<mallard::Image> HandImage;                  // the pointing-hand hint of level 1
    mallard::Ref<mallard::Canvas> TutorialCanvas;            // its children are the tutorial pages
    std::vector<mallard::Ref<mallard::Image>> TutorialPanel; // the same pages, in order
    mallard::SoundAsset ButtonSound;
    mallard::SoundAsset FailSound;
    mallard::SoundAsset SuccessSound; // nothing reads it
    mallard::Ref<mallard::Camera> CutSceneCam;
    std::vector<StartCutScene> CutSceneNo; // opening cut scene per level

    // Start-up, per-frame loop and destruction.
    void start() override;
    void update() override;
    void onDestroyed() override;

    // The level table.
    void PlayerPosiTion();
    void LoadLevel();

    // Result, pause and navigation screens.
    void ShowSuccessBox();
    void ShowFailedBox();
    void FailedBox1();
    void LevelComplete();
    void LevelUP();
    void SuccessNext();
    void OnSuccessCam();
    void OffSuccessCam();
    void Home();
    void Pause();
    void Resume();
    void Restart();
    void SuccessRestart();
    void SkipWindow();
    void SkipYes();
    void SkipNO();
    void RateUs();
    void NoRate();
    void NotAvilableOff();
    void Adds();
    void HideBanner();
    void ShowWinBanner();

    // In-level panels, tutorial and fades.
    void HideCanvas();
    void ShowCanvas();
    void HideGameGUI();
    void ShowGameGUI();
    void f_StartCutScene();
    void ShowInfoBox();
    void HideInfoBox();
    void InfoOK();
    void TutorialFun(int32_t page);
    void DialogueCheck();
    void ButtonClickSound();
    void ImageFade();
    void FadeImageFalse();
    mallard::Routine fading();
    mallard::Routine unFading();

private:
    // The row of the level being played, or null when ID is outside 0..19.
    const LevelRow* levelRow() const;
    const StartCutScene* cutScene() const;
    mallard::SceneObject* successView();
    mallard::CanvasGroup* fadeCover();
    mallard::SettingsStore& store() const;
    // The live ad manager, or null (logged once per stay) when the menu never created one.
    AdManager* ads();
    // Entry index of a per-level or per-page list, or null when the scene gave it no such entry.
    template <class T> T* entryAt(const std::vector<mallard::Ref<T>>& list, int32_t index, std::string_view field);

    int32_t levelToPlay() const;
    void startLevelOrTutorial();
    void takeFlightAway();
    void removeThirdBanner();
    void moveCutSceneCamera();
    void runLevelTimer();
    void levelTimeUp();
    void showTutorialPage(int32_t page, bool shown);
    void setFadeAlpha(float alpha);
    void addFadeAlpha(float delta);

    // A gap in the scene's wiring is logged the first time it shows in a stay, not on every call that meets it.
    mallard::LogOnce reported_;
    // What the manager object carries beside GameManager, and the banner beside the ad manager.
    mallard::Needed<TriggerScript> sequence_{"the duck's stay in the goal zone wins nothing"};
    mallard::Needed<CLProgress> progress_{"the level reached is not stored"};
    mallard::Needed<mallard::AudioSource> sound_{"its sounds are not played"};
    mallard::Needed<PlayerActive> players_{"no success view is shown"};
    mallard::Needed<mallard::ThirdNetworkBanner> thirdBanner_{"the third network's banner is not removed"};
};
