#include "level_flow/GameManager.h"

#include "ads/AdManager.h"
#include "level_flow/CLProgress.h"
#include "level_flow/LevelTable.h"
#include "level_flow/StoredProgress.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/TriggerScript.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/EngineInput.h"
#include "platform/input/TouchInput.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "player/PlayerActive.h"
#include "player/PlayerFlyingBehaviour.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>
#include <type_traits>

using namespace mallard;

using GM = GameManager;
// None of the three fields is marked required, so a record can arrive without its points;
// f_StartCutScene and moveCutSceneCamera test them before use.
MALLARD_DEFINE_RECORD(GM::StartCutScene, "StartCutScene", field<&GM::StartCutScene::StartPoint>("StartPoint"),
                      field<&GM::StartCutScene::TargetPoint>("TargetPoint"),
                      field<&GM::StartCutScene::TimeOfScene>("TimeOfScene"));

// Required references are the ones the operations use unconditionally: scene files must set them.
MALLARD_DEFINE_COMPONENT(GameManager, {.executionOrder = GM::kExecutionOrder,
                                       .fields = {field<&GM::ID>("ID"),
                                                  field<&GM::T_Score>("T_Score"),
                                                  field<&GM::PlayerHealth>("PlayerHealth"),
                                                  field<&GM::TextureNo>("TextureNo"),
                                                  field<&GM::TimeCount>("TimeCount"),
                                                  field<&GM::LowHealth>("LowHealth"),
                                                  field<&GM::successbool>("successbool"),
                                                  field<&GM::stopbool>("stopbool"),
                                                  field<&GM::StartScene>("StartScene"),
                                                  field<&GM::TimeBool>("TimeBool"),
                                                  field<&GM::Levels>("Levels"),
                                                  field<&GM::PlayerSpawnPosition>("PlayerSpawnPosition"),
                                                  field<&GM::CfppButtons>("CfppButtons"),
                                                  field<&GM::Player>("Player").required(),
                                                  field<&GM::Mate>("Mate").required(),
                                                  field<&GM::Joystick>("Joystick").required(),
                                                  field<&GM::TrackPad>("TrackPad"),
                                                  field<&GM::TriggerParticle>("TriggerParticle"),
                                                  field<&GM::HealthBar>("HealthBar").required(),
                                                  field<&GM::PatchCollider>("PatchCollider"),
                                                  field<&GM::Maincam>("Maincam"),
                                                  field<&GM::Success_box_1>("Success_box_1").required(),
                                                  field<&GM::MainCamera>("MainCamera").required(),
                                                  field<&GM::ParkingFill>("ParkingFill"),
                                                  field<&GM::SuccessBox>("SuccessBox").required(),
                                                  field<&GM::FailedBox>("FailedBox").required(),
                                                  field<&GM::PauseBox>("PauseBox").required(),
                                                  field<&GM::SkipBox>("SkipBox").required(),
                                                  field<&GM::RateBox>("RateBox").required(),
                                                  field<&GM::InfoBox>("InfoBox").required(),
                                                  field<&GM::MiniMap>("MiniMap"),
                                                  field<&GM::FadeImage>("FadeImage").required(),
                                                  field<&GM::VideoNotAvailPopup>("VideoNotAvailPopup").required(),
                                                  field<&GM::BannerImage>("BannerImage").required(),
                                                  field<&GM::blackImage>("blackImage").required(),
                                                  field<&GM::InfoText>("InfoText").required(),
                                                  field<&GM::HealthText>("HealthText"),
                                                  field<&GM::CoinsText>("CoinsText"),
                                                  field<&GM::RCCCanvas>("RCCCanvas").required(),
                                                  field<&GM::levelup>("levelup"),
                                                  field<&GM::ButonsCanvas>("ButonsCanvas").required(),
                                                  field<&GM::TimerText>("TimerText").required(),
                                                  field<&GM::TimerImage>("TimerImage"),
                                                  field<&GM::HandImage>("HandImage").required(),
                                                  field<&GM::TutorialCanvas>("TutorialCanvas").required(),
                                                  field<&GM::TutorialPanel>("TutorialPanel"),
                                                  field<&GM::ButtonSound>("ButtonSound"),
                                                  field<&GM::FailSound>("FailSound"),
                                                  field<&GM::SuccessSound>("SuccessSound"),
                                                  field<&GM::CutSceneCam>("CutSceneCam").required(),
                                                  field<&GM::CutSceneNo>("CutSceneNo")},
                                       .methods = {method<&GM::PlayerPosiTion>("PlayerPosiTion"),
                                                   method<&GM::LoadLevel>("LoadLevel"),
                                                   method<&GM::ShowSuccessBox>("ShowSuccessBox"),
                                                   method<&GM::ShowFailedBox>("ShowFailedBox"),
                                                   method<&GM::FailedBox1>("FailedBox1"),
                                                   method<&GM::LevelComplete>("LevelComplete"),
                                                   method<&GM::LevelUP>("LevelUP"),
                                                   method<&GM::SuccessNext>("SuccessNext"),
                                                   method<&GM::OnSuccessCam>("OnSuccessCam"),
                                                   method<&GM::OffSuccessCam>("OffSuccessCam"),
                                                   method<&GM::Home>("Home"),
                                                   method<&GM::Pause>("Pause"),
                                                   method<&GM::Resume>("Resume"),
                                                   method<&GM::Restart>("Restart"),
                                                   method<&GM::SuccessRestart>("SuccessRestart"),
                                                   method<&GM::SkipWindow>("SkipWindow"),
                                                   method<&GM::SkipYes>("SkipYes"),
                                                   method<&GM::SkipNO>("SkipNO"),
                                                   method<&GM::RateUs>("RateUs"),
                                                   method<&GM::NoRate>("NoRate"),
                                                   method<&GM::NotAvilableOff>("NotAvilableOff"),
                                                   method<&GM::Adds>("Adds"),
                                                   method<&GM::HideBanner>("HideBanner"),
                                                   method<&GM::ShowWinBanner>("ShowWinBanner"),
                                                   method<&GM::HideCanvas>("HideCanvas"),
                                                   method<&GM::ShowCanvas>("ShowCanvas"),
                                                   method<&GM::HideGameGUI>("HideGameGUI"),
                                                   method<&GM::ShowGameGUI>("ShowGameGUI"),
                                                   method<&GM::f_StartCutScene>("f_StartCutScene"),
                                                   method<&GM::ShowInfoBox>("ShowInfoBox"),
                                                   method<&GM::HideInfoBox>("HideInfoBox"),
                                                   method<&GM::InfoOK>("InfoOK"),
                                                   method<&GM::TutorialFun>("TutorialFun"),
                                                   method<&GM::DialogueCheck>("DialogueCheck"),
                                                   method<&GM::ButtonClickSound>("ButtonClickSound"),
                                                   method<&GM::ImageFade>("ImageFade"),
                                                   method<&GM::FadeImageFalse>("FadeImageFalse"),
                                                   method<&GM::fading>("fading"),
                                                   method<&GM::unFading>("unFading")}});

namespace {

constexpr std::string_view kLevelScene = "MainScene";
constexpr std::string_view kLevelSelector = "LevelSelector";
constexpr std::string_view kMainMenu = "MainMenu";

constexpr int kShownButtons = 3; // CfppButtons entries 3 and 4 are never shown by the controls
// HideCanvas looks up this many entries, so a CfppButtons list with fewer than five gets an error
// reported for each missing index.
constexpr int kAllButtons = 5;
constexpr float kClickVolume = 0.5f;
constexpr float kFailVolume = 1.0f;
constexpr float kFailedBoxSeconds = 3.0f;
constexpr float kWinBannerSeconds = 0.5f;

// The fade: 21 steps of 0.05 (opaque after the 20th), each at least one frame, then a second opaque.
constexpr int kFadeSteps = 21;
constexpr float kFadeStep = 0.05f;
// Shorter than a usual frame, so the frame rate sets the real pace: at 60 frames a second the 21
// steps take about 0.35 s, not 21 x 0.005 = 0.105 s.
constexpr float kFadeStepSeconds = 0.005f;
constexpr float kOpaqueSeconds = 1.0f;

// A required reference: scene files cannot leave it unset, so a null one is a wiring mistake in code.
template <class T> T& need(const Ref<T>& ref) {
    // The check exists only in builds without NDEBUG, so an optional reference must be tested by
    // its caller and not passed through here.
    assert(ref && "a required reference of GameManager is not set");
    return *ref;
}

// Accepts a reference to an object or to a component on it. The branch is chosen at compile time,
// so gameObject() is not required of SceneObject itself.
template <class T> SceneObject& objectOf(const Ref<T>& ref) {
    if constexpr (std::is_same_v<T, SceneObject>)
        return need(ref);
    else
        return need(ref).gameObject();
}

// Switches the whole object that carries the reference, not the component's own enabled flag;
// SkipWindow deals with both, and they are independent.
template <class T> void setShown(const Ref<T>& ref, bool shown) {
    objectOf(ref).setActive(shown);
}

// Steps towards a point without overshooting it. From (0,0,0) to (10,0,0) with maxStep 2 the
// offset is scaled by 2/10, giving (2,0,0); with maxStep 12 the target itself is returned.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 offset = to - from;
    const float distance = glm::length(offset);
    // The separate zero test matters for a negative maxStep, where the first test fails and the
    // division below would be by zero.
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + offset * (maxStep / distance);
}

} // namespace

// Returns null, after reporting it, for a negative index, an index past the end or an entry left
// unset. Callers therefore test just the pointer, and one missing entry does not stop the rest of
// their work.
template <class T> T* GameManager::entryAt(const std::vector<Ref<T>>& list, int32_t index, std::string_view field) {
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
        return list[static_cast<size_t>(index)].get();
    reported_.write(LogLevel::Error, "GameManager." + std::string(field) + " has no entry " + std::to_string(index));
    return nullptr;
}

// ---- start-up, per-frame loop, destruction ----

void GameManager::start() {
    Instance = this;
    successbool = false;
    // Pause and ShowInfoBox set the scale to 0, and Restart reloads this scene without putting it
    // back, so each stay sets its own running speed.
    engine().setTimeScale(1.0f);
    // Overwrites any ID from the scene file. PlayerPosiTion and the level loading below index by
    // it, so this has to come before them.
    ID = levelToPlay();
    // Every root goes off here and LoadLevel turns on the one for ID, so a root left active in the
    // scene file does not appear beside it.
    for (const Ref<SceneObject>& root : Levels)
        if (root) root->setActive(false);
    PlayerPosiTion();
    T_Score = store().getInt(StoredProgress::TotalMoney);
    TextureNo = store().getInt(StoredProgress::Texture);
    startLevelOrTutorial();
    // The controls stay hidden until something calls ShowCanvas, as InfoOK does when the objective
    // panel is closed.
    HideCanvas();
    // Calls row directly, without the range check of levelRow, and so relies on levelToPlay having
    // returned a level inside the table.
    if (LevelTable::row(ID).removesThirdBanner) {
        Log::info(std::to_string(ID));
        removeThirdBanner();
    }
}

// Compares the level chosen by StoredProgress with the raw stored number to notice that it was
// replaced. The difference is logged, but the stored number is not rewritten here.
int32_t GameManager::levelToPlay() const {
    const int32_t level = StoredProgress::levelToPlay(store(), key);
    const int32_t stored = store().getInt(key);
    if (level != stored)
        Log::warning("settings key \"" + key + "\" holds " + std::to_string(stored) + ", outside 0.." +
                     std::to_string(LevelTable::kLastLevel) + ": playing level " + std::to_string(level));
    return level;
}

void GameManager::startLevelOrTutorial() {
    // TutorialFun writes 1 under this key when the last page is left, and from then on a stay goes
    // straight to the level.
    if (store().getInt(StoredProgress::Tutorial) == 0) {
        // The level content comes when the tutorial's last page is left; no opening cut scene this stay.
        setShown(TutorialCanvas, true);
        return;
    }
    // Comes before the cut scene because f_StartCutScene calls ShowInfoBox at once when its record
    // is incomplete, and InfoText has to be filled by then.
    LoadLevel();
    if (LevelTable::row(ID).opensWithCutScene) f_StartCutScene();
}

void GameManager::update() {
    // The back key shows only the panel: unlike Pause it neither stops time nor hides the controls.
    if (engine().service<TouchInput>().key(keys::kEscape) && !objectOf(PauseBox).activeSelf()) setShown(PauseBox, true);
    if (engine().service<EngineInput>().key(keys::kN)) engine().loadScene(kLevelSelector);
    // f_StartCutScene sets this flag and ShowInfoBox clears it, so the camera moves just between
    // those two calls.
    if (StartScene) moveCutSceneCamera();
    if (TimeBool) runLevelTimer();
}

// Moves at kCutSceneSpeed units per second of frame time and rests on the target once it gets
// there. Arrival does not end the cut scene; the ShowInfoBox call scheduled by f_StartCutScene
// does.
void GameManager::moveCutSceneCamera() {
    const StartCutScene* scene = cutScene();
    if (!scene || !scene->TargetPoint) return;
    Transform& camera = objectOf(CutSceneCam).transform();
    camera.setPosition(
        moveTowards(camera.position(), scene->TargetPoint->transform().position(), kCutSceneSpeed * time().deltaTime));
}

void GameManager::runLevelTimer() {
    // Tested before the subtraction, so the frame that crosses zero still only updates the text
    // and the next one acts. With 0.01 s left and a frame of 0.02 s, TimeCount becomes -0.01 and
    // levelTimeUp runs one frame later.
    if (TimeCount <= 0.0f) levelTimeUp();
    // Also on the frame the time ran out; halves round to the even neighbour.
    TimeCount -= time().deltaTime;
    // Shows the nearest second, not the seconds still to come: 0.4 already reads 0, 2.5 reads 2
    // and 3.5 reads 4 in the default rounding mode.
    need(TimerText).text = std::to_string(std::lrint(TimeCount));
}

void GameManager::levelTimeUp() {
    TimeBool = false;
    const LevelRow* row = levelRow();
    if (row && row->timerLoses) {
        ShowFailedBox();
        return;
    }
    objectOf(Player).tag = "Untagged";
    if (auto* sequence = sequence_.find(*this)) sequence->StayinParking();
}

void GameManager::onDestroyed() {
    // Leaving the level scene undoes the success screen's banner swap.
    AdManager* adManager = AdManager::instance.get();
    // Reads the instance directly instead of through ads(), so leaving a level that ran without an
    // ad manager adds no warning to the log.
    if (!adManager) return;
    if (adManager->bannerView) adManager->bannerView->show();
    if (adManager->SuccessBanner) adManager->SuccessBanner->hide();
}

// ---- level table ----

void GameManager::PlayerPosiTion() {
    const LevelRow* row = levelRow();
    // An ID outside the table leaves the player where the scene put it, without a message. A
    // missing spawn point does the same, but entryAt reports it.
    SceneObject* spawn = row ? entryAt(PlayerSpawnPosition, ID, "PlayerSpawnPosition") : nullptr;
    if (!spawn) return;
    Transform& player = objectOf(Player).transform();
    player.setPosition(spawn->transform().position());
    player.setRotation(spawn->transform().rotation());
    if (!row->placesMate) return;
    SceneObject& mate = objectOf(Mate);
    mate.setActive(true);
    // The offset is added without applying the spawn point's rotation, so the mate stands on the
    // same side whichever way the player faces. The mate's own rotation is left as it is.
    mate.transform().setPosition(spawn->transform().position() +
                                 glm::vec3(LevelTable::kMateOffsetX, 0.0f, LevelTable::kMateOffsetZ));
}

// Reached from start() when the tutorial is already done, or from TutorialFun when its last page
// is left. A missing level root is reported, yet the objective text and the row's other settings
// are still applied.
void GameManager::LoadLevel() {
    const LevelRow* row = levelRow();
    if (!row) return;
    if (SceneObject* root = entryAt(Levels, ID, "Levels")) root->setActive(true);
    need(InfoText).text = std::string(row->objective);
    if (row->showsHealthBar) setShown(HealthBar, true);
    if (row->takesFlightAway) takeFlightAway();
}

// Takes away both the flight component and the button that belongs to it. A missing button is
// reported and the component is still switched off; a missing component leaves nothing to do.
void GameManager::takeFlightAway() {
    auto* flight = objectOf(Player).getComponent<PlayerFlyingBehaviour>();
    if (!flight) {
        reported_.write(LogLevel::Error, "GameManager: the Player object \"" + Player->name +
                                             "\" has no PlayerFlyingBehaviour to switch off");
        return;
    }
    if (flight->FlyIn)
        flight->FlyIn->gameObject().setActive(false);
    else
        reported_.write(LogLevel::Error,
                        "PlayerFlyingBehaviour on \"" + Player->name + "\" has no FlyIn button to hide");
    flight->setEnabled(false);
}

// ---- result, pause and navigation screens ----

void GameManager::OnSuccessCam() {
    // Swaps the main camera for the view under the active player. OffSuccessCam swaps the two back
    // but leaves the controls hidden, so showing those again takes a separate ShowCanvas.
    if (SceneObject* view = successView()) view->setActive(true);
    setShown(MainCamera, false);
    HideCanvas();
}

void GameManager::LevelComplete() {
    LevelUP();
}

void GameManager::LevelUP() {
    if (auto* progress = progress_.find(*this)) progress->UpdateLevel(key, ID);
}

void GameManager::ShowSuccessBox() {
    // The reward is paid once per stay, however often the level-won sequence runs.
    const bool firstSuccess = !successbool;
    successbool = true;
    if (ID == LevelTable::kLastLevel) {
        setShown(Success_box_1, true);
        setShown(blackImage, true);
    } else {
        setShown(BannerImage, true);
        setShown(blackImage, true);
        setShown(SuccessBox, true);
    }
    HideCanvas();
    HideBanner();
    invoke<&GameManager::ShowWinBanner>(kWinBannerSeconds);
    // Added to the total stored now, so coins gained during the stay (the rewarded video) are kept.
    if (firstSuccess) T_Score = StoredProgress::creditCoins(store(), StoredProgress::kLevelReward);
}

void GameManager::OffSuccessCam() {
    if (SceneObject* view = successView()) view->setActive(false);
    setShown(MainCamera, true);
}

void GameManager::ShowFailedBox() {
    if (auto* source = sound_.find(*this)) source->playOneShot(FailSound, kFailVolume);
    invoke<&GameManager::FailedBox1>(kFailedBoxSeconds);
}

void GameManager::FailedBox1() {
    setShown(FailedBox, true);
    setShown(blackImage, true);
    HideCanvas();
}

// Only shows an advert and leaves for the selector; storing the won level is the work of LevelUP.
void GameManager::SuccessNext() {
    Adds();
    engine().loadScene(kLevelSelector);
}

void GameManager::Adds() {
    AdManager* adManager = ads();
    if (!adManager) return;
    // Alternates by level number: level 7 asks for Advertisement2, level 8 for Advertisement1.
    if (ID % 2 != 0)
        adManager->Advertisement2();
    else
        adManager->Advertisement1();
}

void GameManager::SuccessRestart() {
    ButtonClickSound();
    if (AdManager* adManager = ads()) adManager->Restart();
    // UpdateLevel stores its argument plus one: the same level is played again.
    if (auto* progress = progress_.find(*this)) progress->UpdateLevel(key, ID - 1);
    engine().loadScene(kLevelScene);
}

// Leaves the stored level alone, unlike SuccessRestart, so the same level comes back provided
// LevelUP has not already stored the next one during this stay.
void GameManager::Restart() {
    ButtonClickSound();
    if (AdManager* adManager = ads()) adManager->Restart();
    engine().loadScene(kLevelScene);
}

void GameManager::Home() {
    ButtonClickSound();
    if (AdManager* adManager = ads()) adManager->Home();
    engine().loadScene(kMainMenu);
}

// Resume is the counterpart: time stands at scale 0 from here until it, or another handler that
// sets the scale, runs.
void GameManager::Pause() {
    setShown(blackImage, true);
    ButtonClickSound();
    setShown(PauseBox, true);
    HideCanvas();
    engine().setTimeScale(0.0f);
}

void GameManager::Resume() {
    setShown(blackImage, false);
    engine().setTimeScale(1.0f);
    ButtonClickSound();
    setShown(PauseBox, false);
    ShowCanvas();
    engine().setTimeScale(1.0f);
}

void GameManager::SkipWindow() {
    // The image component's own flag, not whether the panel is shown.
    if (need(FailedBox).enabled()) setShown(FailedBox, false);
    setShown(SkipBox, true);
    HideCanvas();
    // Disables the canvas component alone; its object and whatever else sits on it stay active,
    // unlike the panels handled by setShown.
    need(RCCCanvas).setEnabled(false);
}

void GameManager::SkipYes() {
    ButtonClickSound();
    setShown(SkipBox, false);
}

// Declining leads back to the failure path, so the fail sound plays again and FailedBox returns
// after its 3 s delay.
void GameManager::SkipNO() {
    ButtonClickSound();
    setShown(SkipBox, false);
    ShowFailedBox();
}

void GameManager::RateUs() {
    ButtonClickSound();
    // The panel closes before the ad manager is looked up, so it goes away even when none is
    // running.
    setShown(RateBox, false);
    if (AdManager* adManager = ads()) adManager->RateUs();
}

void GameManager::NoRate() {
    ButtonClickSound();
    setShown(RateBox, false);
}

void GameManager::NotAvilableOff() {
    setShown(VideoNotAvailPopup, false);
}

// The third network's banner is disposed, while bannerView is only hidden and can be shown again
// by onDestroyed.
void GameManager::HideBanner() {
    AdManager* adManager = ads();
    if (!adManager) return;
    removeThirdBanner();
    if (adManager->bannerView) adManager->bannerView->hide();
}

void GameManager::ShowWinBanner() {
    AdManager* adManager = ads();
    if (adManager && adManager->SuccessBanner) adManager->SuccessBanner->show();
}

void GameManager::removeThirdBanner() {
    AdManager* adManager = ads();
    if (!adManager) return;
    if (auto* banner = thirdBanner_.find(*this, adManager->gameObject())) banner->dispose();
}

// ---- in-level panels, tutorial and fades ----

void GameManager::HideCanvas() {
    setShown(ButonsCanvas, false);
    setShown(Joystick, false);
    // Covers all five entries although ShowCanvas turns on just the first three, so a button at
    // index 3 or 4 that was made active elsewhere disappears too.
    for (int i = 0; i < kAllButtons; ++i)
        if (SceneObject* button = entryAt(CfppButtons, i, "CfppButtons")) button->setActive(false);
}

void GameManager::ShowCanvas() {
    setShown(ButonsCanvas, true);
    // An inactive player gets the controls canvas back but no stick or buttons.
    if (!objectOf(Player).activeSelf()) return;
    setShown(Joystick, true);
    for (int i = 0; i < kShownButtons; ++i)
        if (SceneObject* button = entryAt(CfppButtons, i, "CfppButtons")) button->setActive(true);
}

void GameManager::HideGameGUI() {
    setShown(Joystick, false);
}

// Once a chain's last checkpoint has set the goal flag, still-pending calls keep the stick hidden.
void GameManager::ShowGameGUI() {
    setShown(Joystick, !DirectionCheckpoint::success_cond);
}

void GameManager::f_StartCutScene() {
    const StartCutScene* scene = cutScene();
    if (!scene || !scene->StartPoint || !scene->TargetPoint) {
        // Without its record the level would never raise the objective panel and the controls: raise it now.
        reported_.write(LogLevel::Error, "GameManager.CutSceneNo has no start and target point for level " +
                                             std::to_string(ID) +
                                             "; the objective panel is shown without the opening cut scene");
        ShowInfoBox();
        return;
    }
    setShown(MainCamera, false);
    setShown(CutSceneCam, true);
    StartScene = true;
    Transform& camera = objectOf(CutSceneCam).transform();
    camera.setPosition(scene->StartPoint->transform().position());
    camera.setRotation(scene->StartPoint->transform().rotation());
    camera.translate(camera.forward() * time().deltaTime);
    invoke<&GameManager::ShowInfoBox>(scene->TimeOfScene);
}

void GameManager::ShowInfoBox() {
    // The objective shows over the live scene, dimmed, not over black: a cut scene's fade still covering the
    // screen ends here (its routines are the game manager's only ones).
    stopAllRoutines();
    FadeImageFalse();
    StartScene = false;
    setShown(blackImage, true);
    setShown(MainCamera, true);
    setShown(CutSceneCam, false);
    setShown(InfoBox, true);
    engine().setTimeScale(0.0f);
}

void GameManager::HideInfoBox() {
    setShown(InfoBox, false);
}

// Closes what ShowInfoBox opened and brings up the controls that start() hid.
void GameManager::InfoOK() {
    setShown(blackImage, false);
    engine().setTimeScale(1.0f);
    ButtonClickSound();
    HideInfoBox();
    ShowCanvas();
    // Nothing in the game hides the hint again.
    const LevelRow* row = levelRow();
    if (row && row->showsHandHint) setShown(HandImage, true);
}

// page is the page to show, counted from 0. With three pages, 0 shows the first, 1 shows the
// second and hides the first, 3 hides the last one and loads the level, and 4 does nothing beyond
// the click.
void GameManager::TutorialFun(int32_t page) {
    ButtonClickSound();
    // The count comes from the canvas's children while the pages themselves are looked up in
    // TutorialPanel, so that list needs an entry for each child, in page order.
    const int32_t pages = objectOf(TutorialCanvas).childCount();
    if (page < pages) {
        showTutorialPage(page, true);
        if (page > 0) showTutorialPage(page - 1, false);
        return;
    }
    if (page > pages) return;
    // Leaving the last page: the canvas itself stays active, only its pages are hidden.
    showTutorialPage(page - 1, false);
    LoadLevel();
    // Written only once the last page is left, so a player who quits halfway gets the tutorial
    // from its start next time.
    store().setInt(StoredProgress::Tutorial, 1);
}

void GameManager::showTutorialPage(int32_t page, bool shown) {
    if (Image* panel = entryAt(TutorialPanel, page, "TutorialPanel")) panel->gameObject().setActive(shown);
}

void GameManager::DialogueCheck() {
    ButtonClickSound();
}

void GameManager::ButtonClickSound() {
    if (auto* source = sound_.find(*this)) source->playOneShot(ButtonSound, kClickVolume);
}

// Each call starts a routine of its own. Let one fade finish before starting another, because two
// running together would change the same alpha.
void GameManager::ImageFade() {
    startRoutine(fading());
}

void GameManager::FadeImageFalse() {
    setShown(FadeImage, false);
}

Routine GameManager::fading() {
    setShown(FadeImage, true);
    setFadeAlpha(0.0f);
    for (int step = 0; step < kFadeSteps; ++step) {
        // Twenty float additions of 0.05 may land slightly off 1; the extra step and the clamp in
        // addFadeAlpha make the result exactly 1.
        addFadeAlpha(kFadeStep);
        co_await wait_seconds(kFadeStepSeconds);
    }
    co_await wait_seconds(kOpaqueSeconds);
    // Runs as a separate routine, so fading() itself is over while the cover is still clearing.
    startRoutine(unFading());
}

// Sets its own starting state, shown and opaque, so it also works when started without fading()
// before it. The object is switched off only after the last step, when the alpha has been clamped
// to 0.
Routine GameManager::unFading() {
    setShown(FadeImage, true);
    setFadeAlpha(1.0f);
    for (int step = 0; step < kFadeSteps; ++step) {
        addFadeAlpha(-kFadeStep);
        co_await wait_seconds(kFadeStepSeconds);
    }
    setShown(FadeImage, false);
}

void GameManager::setFadeAlpha(float alpha) {
    if (CanvasGroup* cover = fadeCover()) cover->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

// The alpha on the CanvasGroup is the fade's only state. Without that component each step is
// reported and skipped, but the routine still goes through its waits and ends normally.
void GameManager::addFadeAlpha(float delta) {
    if (CanvasGroup* cover = fadeCover()) cover->alpha = std::clamp(cover->alpha + delta, 0.0f, 1.0f);
}

// ---- helpers ----

const LevelRow* GameManager::levelRow() const {
    // Both ends of the range count as valid. Callers read null as a level without a table row and
    // leave out the steps that depend on one.
    return ID >= 0 && ID <= LevelTable::kLastLevel ? &LevelTable::row(ID) : nullptr;
}

// Stays silent when there is no record, since moveCutSceneCamera may ask on every frame;
// f_StartCutScene does the reporting. The pointer leads into CutSceneNo and is good only while
// that list is unchanged.
const GameManager::StartCutScene* GameManager::cutScene() const {
    return ID >= 0 && static_cast<size_t>(ID) < CutSceneNo.size() ? &CutSceneNo[static_cast<size_t>(ID)] : nullptr;
}

SceneObject* GameManager::successView() {
    auto* players = players_.find(*this);
    SceneObject* active = players ? players->ActivePlayer() : nullptr;
    if (active && active->childCount() > 0) return &active->child(0);
    reported_.write(LogLevel::Error,
                    "GameManager: no success view, the active player of PlayerActive has no first child");
    return nullptr;
}

CanvasGroup* GameManager::fadeCover() {
    auto* cover = objectOf(FadeImage).getComponent<CanvasGroup>();
    if (!cover)
        reported_.write(LogLevel::Error,
                        "GameManager.FadeImage \"" + FadeImage->gameObject().name + "\" has no CanvasGroup to fade");
    return cover;
}

SettingsStore& GameManager::store() const {
    return engine().service<SettingsStore>();
}

// Having no ad manager is an expected case, logged as a warning and not an error. Every caller has
// to test for null and carry on with its own work.
AdManager* GameManager::ads() {
    if (AdManager* adManager = AdManager::instance.get()) return adManager;
    reported_.write(LogLevel::Warning,
                    "GameManager: no ad manager is running (the menu scene creates it); adverts are skipped");
    return nullptr;
}
