#include "support/level/LevelScene.h"

#include "ads/AdManager.h"
#include "ads/SuccessBanner.h"
#include "companion/PlayerFollow.h"
#include "level_flow/CLProgress.h"
#include "level_flow/StoredProgress.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "objectives/TriggerScript.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/adsdk/ThirdNetworkInterstitial.h"
#include "platform/audio/AudioSource.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/creature/OrbitCamera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "player/PlayerActive.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerFlyingBehaviour.h"
#include "support/SceneBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace mallard::test {
namespace {

Image& panel(SceneBuilder& b, SceneObject& parent, std::string name) {
    return b.add<Image>(parent, std::move(name), false);
}

void buildLevels(SceneBuilder& b, GameManager& gm) {
    SceneObject& levels = b.root("Levels");
    SceneObject& spawns = b.root("SpawnPoints");
    SceneObject& points = b.root("CutScenePoints");
    for (int i = 0; i < LevelScene::kLevels; ++i) {
        // Authored active: start-up must switch them all off.
        gm.Levels.push_back(&b.child(levels, "Level" + std::to_string(i)));
        SceneObject& spawn = b.child(spawns, "Spawn" + std::to_string(i));
        spawn.transform().localPosition = {10.0f * static_cast<float>(i), 0.5f, 5.0f};
        spawn.transform().localRotation = quatFromEulerDegrees({0.0f, 9.0f * static_cast<float>(i), 0.0f});
        gm.PlayerSpawnPosition.push_back(&spawn);
        // The camera starts 20 units short of its target and looks at it along +z.
        SceneObject& start = b.child(points, "CutStart" + std::to_string(i));
        start.transform().localPosition = {static_cast<float>(i), 10.0f, -20.0f};
        SceneObject& target = b.child(points, "CutTarget" + std::to_string(i));
        target.transform().localPosition = {static_cast<float>(i), 10.0f, 0.0f};
        gm.CutSceneNo.push_back({.StartPoint = &start, .TargetPoint = &target});
    }
}

// The duck with its success view (child 0) and models, its alternative, and the mate.
void buildPlayers(SceneBuilder& b, GameManager& gm, PlayerActive& players, Button& flyIn) {
    SceneObject& player = b.root("Player");
    player.tag = "Player";
    b.add<Camera>(player, "SuccessView", false);
    b.child(player, "Model");
    b.child(player, "Effects");
    b.child(player, "YoungModel", false);
    auto& flight = player.addComponent<PlayerFlyingBehaviour>();
    flight.FlyIn = &flyIn;
    // The other flight controls beside the take-off button, hidden on the ground.
    SceneObject& controls = *flyIn.gameObject().parent();
    flight.FlyOut = &b.add<Button>(controls, "FlyOut", false);
    flight.FlyUp = &b.child(controls, "FlyUp", false);
    flight.FlyDown = &b.child(controls, "FlyDown", false);
    gm.Player = &player;
    SceneObject& alternative = b.root("PlayerAlt");
    b.add<Camera>(alternative, "AltSuccessView", false);
    players.Player = {&player, &alternative};
    SceneObject& mate = b.root("Mate", false);
    mate.tag = "Ally";
    // Its follower has no player to follow until a test gives it one; flight switches it.
    mate.addComponent<PlayerFollow>();
    gm.Mate = &mate;
    gm.HealthBar = &b.root("HealthBar", false);
    gm.MainCamera = &b.root("MainCamera").addComponent<Camera>();
    gm.CutSceneCam = &b.root("CutSceneCam", false).addComponent<Camera>();
    gm.Maincam = &b.root("OrbitCamera");
}

// The on-screen controls: stick, five action buttons and the take-off button.
Button& buildControls(SceneBuilder& b, GameManager& gm) {
    SceneObject& controls = b.root("ButonsCanvas");
    gm.ButonsCanvas = &controls.addComponent<Canvas>();
    gm.Joystick = &b.child(controls, "Joystick");
    for (int i = 0; i < 5; ++i)
        gm.CfppButtons.push_back(&b.add<Button>(controls, "CfppButton" + std::to_string(i)).gameObject());
    b.button(controls, "PauseButton", gm, "Pause");
    return b.add<Button>(controls, "FlyIn");
}

// Result, pause, skip and rate panels with their buttons.
void buildPanels(SceneBuilder& b, GameManager& gm, SceneObject& hud) {
    gm.SuccessBox = &panel(b, hud, "SuccessBox");
    b.button(gm.SuccessBox->gameObject(), "NextButton", gm, "SuccessNext");
    b.button(gm.SuccessBox->gameObject(), "SuccessRestartButton", gm, "SuccessRestart");
    Image& finalBox = panel(b, hud, "Success_box_1");
    b.button(finalBox.gameObject(), "FinalHomeButton", gm, "Home");
    gm.Success_box_1 = &finalBox.gameObject();
    gm.FailedBox = &panel(b, hud, "FailedBox");
    b.button(gm.FailedBox->gameObject(), "SkipButton", gm, "SkipWindow");
    b.button(gm.FailedBox->gameObject(), "FailedRestartButton", gm, "Restart");
    gm.PauseBox = &panel(b, hud, "PauseBox");
    b.button(gm.PauseBox->gameObject(), "ResumeButton", gm, "Resume");
    b.button(gm.PauseBox->gameObject(), "PauseRestartButton", gm, "Restart");
    b.button(gm.PauseBox->gameObject(), "HomeButton", gm, "Home");
    gm.SkipBox = &panel(b, hud, "SkipBox");
    b.button(gm.SkipBox->gameObject(), "SkipYesButton", gm, "SkipYes");
    b.button(gm.SkipBox->gameObject(), "SkipNoButton", gm, "SkipNO");
    gm.RateBox = &panel(b, hud, "RateBox");
    b.button(gm.RateBox->gameObject(), "RateButton", gm, "RateUs");
    b.button(gm.RateBox->gameObject(), "NoRateButton", gm, "NoRate");
    gm.VideoNotAvailPopup = &panel(b, hud, "VideoNotAvailPopup");
    b.button(gm.VideoNotAvailPopup->gameObject(), "PopupCloseButton", gm, "NotAvilableOff");
    gm.BannerImage = &panel(b, hud, "BannerImage");
}

// The quest set-up's world: the duck's models as its creature controller and animation see them (the animation's
// own choice of clip plays no part in these tests), the mate, the orbit camera, the water and its lower place,
// the duck's material and textures, and the quest enemies: three in levels 4 and 5, the third inactive, none in
// the others.
void buildQuest(SceneBuilder& b, GameManager& gm, QuestGame& quest) {
    gm.Maincam->addComponent<OrbitCamera>();
    SceneObject& player = *gm.Player;
    player.addComponent<CreatureInputController>().mainModel = &player.child(1);
    player.addComponent<PlayerAnimationC>().setEnabled(false);
    quest.Player = &player;
    quest.Player_mate = gm.Mate;
    quest.Maincam = gm.Maincam;
    SceneObject& water = b.root("Water");
    water.transform().localPosition = {0.0f, -1.0f, 0.0f};
    quest.water = &water;
    SceneObject& lowWater = b.root("LowWater");
    lowWater.transform().localPosition = {0.0f, -2.4f, 0.0f};
    quest.prev_angle = &lowWater;
    quest.player_material = {std::string(LevelScene::kDuckMaterial)};
    quest.player_texture = {{"duck"}, {"duck_dark"}};
    quest.QID.resize(LevelScene::kLevels);
    for (const int level : {4, 5})
        for (int e = 0; e < 3; ++e)
            quest.QID[static_cast<size_t>(level)].Enemies.push_back(
                &b.child(*gm.Levels[static_cast<size_t>(level)], "QuestEnemy" + std::to_string(e), e < 2));
}

// The objective panel, backdrop, hint, fade cover and the labels.
void buildHud(SceneBuilder& b, GameManager& gm) {
    SceneObject& hud = b.root("HUD");
    hud.addComponent<Canvas>();
    gm.blackImage = &panel(b, hud, "blackImage");
    buildPanels(b, gm, hud);
    gm.InfoBox = &panel(b, hud, "InfoBox");
    gm.InfoText = &b.add<Text>(gm.InfoBox->gameObject(), "InfoText");
    b.button(gm.InfoBox->gameObject(), "InfoOKButton", gm, "InfoOK");
    gm.HandImage = &panel(b, hud, "HandImage");
    gm.FadeImage = &panel(b, hud, "FadeImage");
    gm.FadeImage->gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
    gm.MiniMap = &b.add<Image>(hud, "MiniMap");
    gm.ParkingFill = &b.add<Image>(hud, "ParkingFill");
    gm.TimerImage = &b.add<Image>(hud, "TimerImage");
    gm.TimerText = &b.add<Text>(hud, "TimerText");
    gm.HealthText = &b.add<Text>(hud, "HealthText");
    gm.CoinsText = &b.add<Text>(hud, "CoinsText");
    gm.levelup = &b.add<Button>(hud, "levelup");
    gm.RCCCanvas = &b.root("RCCCanvas").addComponent<Canvas>();
}

// Page 0 shown, the others hidden; the button on page p passes p + 1.
void buildTutorial(SceneBuilder& b, GameManager& gm, int pages) {
    SceneObject& canvas = b.root("TutorialCanvas", false);
    gm.TutorialCanvas = &canvas.addComponent<Canvas>();
    for (int p = 0; p < pages; ++p) {
        Image& page = b.add<Image>(canvas, "TutorialPage" + std::to_string(p), p == 0);
        b.button(page.gameObject(), "TutorialNext" + std::to_string(p), gm, "TutorialFun", p + 1);
        gm.TutorialPanel.push_back(&page);
    }
}

Roots buildLevelScene(Engine& engine, const LevelSceneOptions& options) {
    SceneBuilder b(engine);
    SceneObject& managerObject = b.root("Manager");
    GameManager& gm = managerObject.addComponent<GameManager>();
    managerObject.addComponent<CLProgress>();
    managerObject.addComponent<TriggerScript>();
    QuestGame& quest = managerObject.addComponent<QuestGame>();
    PlayerActive& players = managerObject.addComponent<PlayerActive>();
    managerObject.addComponent<AudioSource>();
    gm.ButtonSound = {"button_click"};
    gm.FailSound = {"level_fail"};
    gm.SuccessSound = {"level_success"};
    buildLevels(b, gm);
    Button& flyIn = buildControls(b, gm);
    buildPlayers(b, gm, players, flyIn);
    if (options.wireQuest)
        buildQuest(b, gm, quest);
    else
        quest.setEnabled(false);
    buildHud(b, gm);
    buildTutorial(b, gm, options.tutorialPages);
    return b.take();
}

// The menu's ad manager, as the first menu scene leaves it: persistent, with the third network beside it.
void startAdManager(Engine& engine) {
    SceneObject& object = engine.createObject("AdManager");
    object.addComponent<ThirdNetworkBanner>();
    object.addComponent<ThirdNetworkInterstitial>();
    object.addComponent<AdManager>();
}

} // namespace

LevelScene::LevelScene(LevelSceneOptions options) : GameWorld(options.dt, options.ads) {
    if (options.wireQuest) engine().service<MaterialLibrary>().add({.name = std::string(kDuckMaterial)});
    // Statics outlive scenes and engines: each test starts from a fresh run.
    GameManager::Instance = {};
    DirectionCheckpoint::success_cond = false;
    SuccessBanner::BannerNo = 0;
    // The menu and the level selection are bare stand-ins: the level scene only leaves for them.
    const auto standIn = [](std::string name) {
        return [name](Engine& engine) {
            Roots roots;
            roots.push_back(std::make_unique<SceneObject>(engine, name + "Root"));
            return std::make_unique<BuiltScene>(std::move(roots));
        };
    };
    setScenes({{"MainScene",
                [options](Engine& engine) { return std::make_unique<BuiltScene>(buildLevelScene(engine, options)); }},
               {"LevelSelector", standIn("LevelSelector")},
               {"MainMenu", standIn("MainMenu")}});
    startAdManager(engine());
    const bool loaded = engine().loadSceneNow("MainScene");
    EXPECT_TRUE(loaded) << "the level scene did not build";
}

LevelScene::~LevelScene() = default;

void LevelScene::storeLevel(int32_t level, bool tutorialDone) {
    store().setInt(StoredProgress::Level, level);
    store().setInt(StoredProgress::Tutorial, tutorialDone ? 1 : 0);
}

GameManager& LevelScene::manager() {
    GameManager* gm = engine().findFirstOfType<GameManager>();
    if (!gm) throw std::runtime_error("no GameManager in the scene \"" + engine().sceneName() + "\"");
    return *gm;
}

void LevelScene::startPlay() {
    step();
    GameManager& gm = manager();
    if (gm.StartScene) {
        // The glide ends with the panel, which stops time.
        const int limit = static_cast<int>(60.0f / dt());
        for (int i = 0; i < limit && !gm.InfoBox->gameObject().activeSelf(); ++i)
            step();
    } else {
        gm.ShowInfoBox();
    }
    click("InfoOKButton");
}

} // namespace mallard::test
