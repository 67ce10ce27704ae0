#include "support/level/LevelScene.h"

#include "ads/AdManager.h"
#include "companion/PlayerFollow.h"
#include "level_flow/CLProgress.h"
#include "level_flow/StoredProgress.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "objectives/TriggerScript.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/adsdk/ThirdNetworkInterstitial.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/creature/OrbitCamera.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiService.h"
#include "player/PlayerActive.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerFlyingBehaviour.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace mallard::test {
namespace {

using Roots = std::vector<std::unique_ptr<SceneObject>>;

// Builds detached objects that the engine adopts when the scene switches in.
class Builder {
public:
    explicit Builder(Engine& engine) : engine_(engine) {}

    SceneObject& root(std::string name, bool active = true) {
        roots_.push_back(std::make_unique<SceneObject>(engine_, std::move(name)));
        roots_.back()->setActive(active);
        return *roots_.back();
    }
    SceneObject& child(SceneObject& parent, std::string name, bool active = true) {
        SceneObject& made = parent.addChild(std::make_unique<SceneObject>(engine_, std::move(name)));
        made.setActive(active);
        return made;
    }
    template <class T> T& add(SceneObject& parent, std::string name, bool active = true) {
        return child(parent, std::move(name), active).addComponent<T>();
    }
    Roots take() { return std::move(roots_); }

private:
    Engine& engine_;
    Roots roots_;
};

void bindClick(Button& button, Component& target, std::string method, std::optional<int32_t> argument = {}) {
    button.onClick.push_back({.target = &target,
                              .method = std::move(method),
                              .intArgument = argument.value_or(0),
                              .hasArgument = !!argument});
}

// A button object under parent, bound to a manager operation.
Button& button(Builder& b, SceneObject& parent, std::string name, GameManager& gm, std::string method,
               std::optional<int32_t> argument = {}) {
    Button& made = b.add<Button>(parent, std::move(name));
    bindClick(made, gm, std::move(method), argument);
    return made;
}

Image& panel(Builder& b, SceneObject& parent, std::string name) {
    return b.add<Image>(parent, std::move(name), false);
}

void buildLevels(Builder& b, GameManager& gm) {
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
void buildPlayers(Builder& b, GameManager& gm, PlayerActive& players, Button& flyIn) {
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

// The quest set-up's world: the duck's models as its creature controller and animation see them (the animation's
// own choice of clip plays no part in these tests), the mate, the orbit camera, the water and its lower place,
// the duck's material and textures, and the quest enemies: three in levels 4 and 5, the third inactive, none in
// the others.
void buildQuest(Builder& b, GameManager& gm, QuestGame& quest) {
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

// The on-screen controls: stick, five action buttons and the take-off button.
Button& buildControls(Builder& b, GameManager& gm) {
    SceneObject& controls = b.root("ButonsCanvas");
    gm.ButonsCanvas = &controls.addComponent<Canvas>();
    gm.Joystick = &b.child(controls, "Joystick");
    for (int i = 0; i < 5; ++i)
        gm.CfppButtons.push_back(&b.add<Button>(controls, "CfppButton" + std::to_string(i)).gameObject());
    button(b, controls, "PauseButton", gm, "Pause");
    return b.add<Button>(controls, "FlyIn");
}

// Result, pause, skip and rate panels with their buttons.
void buildPanels(Builder& b, GameManager& gm, SceneObject& hud) {
    gm.SuccessBox = &panel(b, hud, "SuccessBox");
    button(b, gm.SuccessBox->gameObject(), "NextButton", gm, "SuccessNext");
    button(b, gm.SuccessBox->gameObject(), "SuccessRestartButton", gm, "SuccessRestart");
    Image& finalBox = panel(b, hud, "Success_box_1");
    button(b, finalBox.gameObject(), "FinalHomeButton", gm, "Home");
    gm.Success_box_1 = &finalBox.gameObject();
    gm.FailedBox = &panel(b, hud, "FailedBox");
    button(b, gm.FailedBox->gameObject(), "SkipButton", gm, "SkipWindow");
    button(b, gm.FailedBox->gameObject(), "FailedRestartButton", gm, "Restart");
    gm.PauseBox = &panel(b, hud, "PauseBox");
    button(b, gm.PauseBox->gameObject(), "ResumeButton", gm, "Resume");
    button(b, gm.PauseBox->gameObject(), "PauseRestartButton", gm, "Restart");
    button(b, gm.PauseBox->gameObject(), "HomeButton", gm, "Home");
    gm.SkipBox = &panel(b, hud, "SkipBox");
    button(b, gm.SkipBox->gameObject(), "SkipYesButton", gm, "SkipYes");
    button(b, gm.SkipBox->gameObject(), "SkipNoButton", gm, "SkipNO");
    gm.RateBox = &panel(b, hud, "RateBox");
    button(b, gm.RateBox->gameObject(), "RateButton", gm, "RateUs");
    button(b, gm.RateBox->gameObject(), "NoRateButton", gm, "NoRate");
    gm.VideoNotAvailPopup = &panel(b, hud, "VideoNotAvailPopup");
    button(b, gm.VideoNotAvailPopup->gameObject(), "PopupCloseButton", gm, "NotAvilableOff");
    gm.BannerImage = &panel(b, hud, "BannerImage");
}

// The objective panel, backdrop, hint, fade cover and the labels.
void buildHud(Builder& b, GameManager& gm) {
    SceneObject& hud = b.root("HUD");
    hud.addComponent<Canvas>();
    gm.blackImage = &panel(b, hud, "blackImage");
    buildPanels(b, gm, hud);
    gm.InfoBox = &panel(b, hud, "InfoBox");
    gm.InfoText = &b.add<Text>(gm.InfoBox->gameObject(), "InfoText");
    button(b, gm.InfoBox->gameObject(), "InfoOKButton", gm, "InfoOK");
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
void buildTutorial(Builder& b, GameManager& gm, int pages) {
    SceneObject& canvas = b.root("TutorialCanvas", false);
    gm.TutorialCanvas = &canvas.addComponent<Canvas>();
    for (int p = 0; p < pages; ++p) {
        Image& page = b.add<Image>(canvas, "TutorialPage" + std::to_string(p), p == 0);
        button(b, page.gameObject(), "TutorialNext" + std::to_string(p), gm, "TutorialFun", p + 1);
        gm.TutorialPanel.push_back(&page);
    }
}

Roots buildLevelScene(Engine& engine, const LevelSceneOptions& options) {
    Builder b(engine);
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

// Built in one slice: the level scene tests never load in the background.
class BuiltScene : public SceneBuild {
public:
    explicit BuiltScene(Roots roots) : roots_(std::move(roots)) {}
    bool step() override { return true; }
    float progress() const override { return 1.0f; }
    bool failed() const override { return false; }
    Roots takeRoots() override { return std::move(roots_); }

private:
    Roots roots_;
};

} // namespace

class LevelScene::Source : public SceneSource {
public:
    Source(LevelSceneOptions options, std::map<std::string, int, std::less<>>& loads)
        : options_(std::move(options)), loads_(loads) {}

    bool hasScene(std::string_view name) const override {
        return name == "MainScene" || name == "LevelSelector" || name == "MainMenu";
    }
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) override {
        ++loads_[std::string(name)];
        if (name == "MainScene") return std::make_unique<BuiltScene>(buildLevelScene(engine, options_));
        Roots roots;
        roots.push_back(std::make_unique<SceneObject>(engine, std::string(name) + "Root"));
        return std::make_unique<BuiltScene>(std::move(roots));
    }
    const SceneObject* templatePrototype(Engine&, std::string_view) override { return nullptr; }

private:
    LevelSceneOptions options_;
    std::map<std::string, int, std::less<>>& loads_;
};

namespace {

// The menu's ad manager, as the first menu scene leaves it: persistent, with the third network beside it.
void startAdManager(Engine& engine) {
    SceneObject& object = engine.createObject("AdManager");
    object.addComponent<ThirdNetworkBanner>();
    object.addComponent<ThirdNetworkInterstitial>();
    object.addComponent<AdManager>();
}

} // namespace

LevelScene::LevelScene(LevelSceneOptions options)
    : World(options.dt), inputBackend_(std::make_shared<ScriptedInputBackend>()), input_(inputBackend_.get()),
      ads_([&]() -> TestAdNetworks {
          addInputServices(engine(), inputBackend_);
          ui_ = &engine().addService(std::make_unique<UiService>());
          store_ = &engine().addService(std::make_unique<MemorySettingsStore>());
          mixer_ = &engine().addService(std::make_unique<RecordingMixer>());
          engine().addService(std::make_unique<AudioClipLibrary>(std::string(MALLARD_ASSET_DIR) + "/sounds"));
          urls_ = &engine().addService(std::make_unique<RecordingUrlOpener>());
          if (options.wireQuest)
              engine().addService(std::make_unique<MaterialLibrary>()).add({.name = std::string(kDuckMaterial)});
          return installTestAdNetworks(engine(), options.ads);
      }()) {
    // Statics outlive scenes and engines: each test starts from a fresh run.
    GameManager::Instance = {};
    DirectionCheckpoint::success_cond = false;
    engine().setSceneSource(std::make_unique<Source>(options, loads_));
    startAdManager(engine());
    const bool loaded = engine().loadSceneNow("MainScene");
    EXPECT_TRUE(loaded) << "the level scene did not build";
}

LevelScene::~LevelScene() = default;

void LevelScene::storeLevel(int32_t level, bool tutorialDone) {
    store_->setInt(StoredProgress::Level, level);
    store_->setInt(StoredProgress::Tutorial, tutorialDone ? 1 : 0);
}

GameManager& LevelScene::manager() {
    GameManager* gm = engine().findFirstOfType<GameManager>();
    if (!gm) throw std::runtime_error("no GameManager in the scene \"" + engine().sceneName() + "\"");
    return *gm;
}

int LevelScene::loadCount(std::string_view scene) const {
    auto it = loads_.find(scene);
    return it == loads_.end() ? 0 : it->second;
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

SceneObject& LevelScene::find(std::string_view name) {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        if (o.name == name && !o.isDestroyed()) return &o;
        for (int i = 0; i < o.childCount(); ++i)
            if (SceneObject* found = search(o.child(i))) return found;
        return nullptr;
    };
    for (SceneObject* root : engine().roots())
        if (SceneObject* found = search(*root)) return *found;
    throw std::runtime_error("no object named \"" + std::string(name) + "\"");
}

void LevelScene::click(std::string_view buttonName) {
    Button* target = find(buttonName).getComponent<Button>();
    ASSERT_NE(target, nullptr) << "\"" << buttonName << "\" has no Button";
    ui_->queueClick(*target);
    step();
}

} // namespace mallard::test
