#include "frontend/FrontEndWorld.h"

#include "ads/AdManager.h"
#include "frontend/CLManager.h"
#include "frontend/LoadingBeforeMenu.h"
#include "frontend/LoadingScript.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuManager.h"
#include "frontend/MusicOn.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/adsdk/ThirdNetworkInterstitial.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiService.h"
#include "support/SceneBuilder.h"

#include <optional>

namespace mallard::test {
namespace {

// A loading screen root carrying its LoadingScript and a filler bar that starts empty.
LoadingScript& loadingScreen(SceneBuilder& b, SceneObject& screen, std::string fillerName, std::string sceneToLoad) {
    LoadingScript& loading = screen.addComponent<LoadingScript>();
    Image& filler = b.child(screen, std::move(fillerName)).addComponent<Image>();
    filler.fillMethod = "horizontal";
    filler.setFillAmount(0.0f);
    loading.loadingObj = &screen;
    loading.loadingFiller = &filler.gameObject();
    loading.sceneToLoad = std::move(sceneToLoad);
    return loading;
}

void buildMenuCanvases(SceneBuilder& b, MainMenu& menu) {
    SceneObject& main = b.root("MainCanvas", false);
    menu.MainCanvas = &main.addComponent<Canvas>();
    main.addComponent<CanvasGroup>();
    menu.playButton = &b.button(main, "PlayButton", menu, "PlayLevel").gameObject();
    b.button(main, "ExitButton", menu, "ShowExitCanvas");
    b.button(main, "ResetButton", menu, "Reset");
    b.button(main, "RateButton", menu, "RateUS");
    b.button(main, "MoreGamesButton", menu, "MoreGames");
    SceneObject& exit = b.root("ExitCanvas", false);
    menu.ExitCanvas = &exit.addComponent<Canvas>();
    b.button(exit, "NoButton", menu, "NOExit");
    b.button(exit, "YesButton", menu, "YesExit");
    SceneObject& popup = b.root("NotAvailablePopup", false);
    menu.NotAvailablePopup = &popup.addComponent<Image>();
    b.button(popup, "PopupCloseButton", menu, "Notavailablepopup");
}

Roots buildMainMenu(Engine& engine, const FrontEndOptions& options) {
    SceneBuilder b(engine);
    SceneObject& ads = b.root("AdManager");
    ads.addComponent<AdManager>();
    ads.addComponent<ThirdNetworkBanner>();
    ads.addComponent<ThirdNetworkInterstitial>();
    SceneObject& music = b.root("Music");
    music.addComponent<MusicOn>();
    AudioSource& tune = music.addComponent<AudioSource>();
    tune.clip = {"menu_music"};
    tune.loop = true;
    tune.playOnAwake = true;

    SceneObject& loadingCanvas = b.root("LoadingCanvas");
    loadingCanvas.addComponent<Canvas>();
    Image& bar = b.child(loadingCanvas, "LoadingBar").addComponent<Image>();
    bar.setFillAmount(options.bootBarFill);
    SceneObject& boot = b.root("Menu");
    boot.addComponent<LoadingBeforeMenu>().loadingBar = &bar;
    MenuManager& menuSwitch = boot.addComponent<MenuManager>();
    menuSwitch.setEnabled(options.menuSwitchEnabled);
    menuSwitch.LoadingCanvas = &loadingCanvas;

    SceneObject& menuObject = b.root("MainMenu");
    MainMenu& menu = menuObject.addComponent<MainMenu>();
    menuObject.addComponent<AudioSource>();
    menu.ButonClick = {"button_click"};
    buildMenuCanvases(b, menu);
    menuSwitch.MainCanvas = &menu.MainCanvas->gameObject();
    SceneObject& afterMenu = b.root("LoadingAfterMenu", false);
    loadingScreen(b, afterMenu, "AfterMenuFiller", "LevelSelector");
    menu.LoadingAfterMenu = &afterMenu;
    return b.take();
}

Roots buildLevelSelector(Engine& engine) {
    SceneBuilder b(engine);
    CLManager& selector = b.root("Selector").addComponent<CLManager>();
    selector.lockImage = {"lock"};
    SceneObject& levels = b.root("LevelCanvas");
    levels.addComponent<Canvas>();
    for (int i = 0; i < FrontEndWorld::kLevels; ++i) {
        Button& level = b.button(levels, "Level" + std::to_string(i), selector, "LevelSelect", i);
        level.gameObject().addComponent<Image>().sprite = {"button"};
    }
    selector.levelCanvas = &levels;
    return b.take();
}

Roots buildLoading(Engine& engine) {
    SceneBuilder b(engine);
    loadingScreen(b, b.root("LoadingScreen"), "LoadingFiller", "MainScene");
    return b.take();
}

Roots buildLevelStandIn(Engine& engine) {
    SceneBuilder b(engine);
    b.root("LevelRoot");
    return b.take();
}

} // namespace

class FrontEndWorld::Source : public SceneSource {
public:
    Source(FrontEndOptions options, std::map<std::string, int, std::less<>>& loads)
        : options_(std::move(options)), loads_(loads) {}

    bool hasScene(std::string_view name) const override {
        return name == "MainMenu" || name == "LevelSelector" || name == "Loading" || name == "MainScene";
    }
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) override {
        ++loads_[std::string(name)];
        Roots roots = name == "MainMenu"        ? buildMainMenu(engine, options_)
                      : name == "LevelSelector" ? buildLevelSelector(engine)
                      : name == "Loading"       ? buildLoading(engine)
                                                : buildLevelStandIn(engine);
        const bool fails = options_.failedLoads.contains(std::string(name));
        return std::make_unique<BuiltScene>(std::move(roots), options_.backgroundSlices, fails);
    }
    const SceneObject* templatePrototype(Engine&, std::string_view) override { return nullptr; }

private:
    FrontEndOptions options_;
    std::map<std::string, int, std::less<>>& loads_;
};

FrontEndWorld::FrontEndWorld(FrontEndOptions options)
    : inputBackend_(std::make_shared<ScriptedInputBackend>()), input_(inputBackend_.get()),
      ads_([&]() -> TestAdNetworks {
          addInputServices(engine(), inputBackend_);
          ui_ = &engine().addService(std::make_unique<UiService>());
          store_ = &engine().addService(std::make_unique<MemorySettingsStore>());
          mixer_ = &engine().addService(std::make_unique<RecordingMixer>());
          engine().addService(std::make_unique<AudioClipLibrary>(std::string(MALLARD_ASSET_DIR) + "/sounds"));
          urls_ = &engine().addService(std::make_unique<RecordingUrlOpener>());
          application_ = &engine().addService(std::make_unique<Application>());
          return installTestAdNetworks(engine(), options.ads);
      }()) {
    engine().setSceneSource(std::make_unique<Source>(std::move(options), loads_));
    const bool loaded = engine().loadSceneNow("MainMenu");
    EXPECT_TRUE(loaded) << "the menu scene did not build";
}

FrontEndWorld::~FrontEndWorld() = default;

int FrontEndWorld::loadCount(std::string_view scene) const {
    auto it = loads_.find(scene);
    return it == loads_.end() ? 0 : it->second;
}

SceneObject& FrontEndWorld::find(std::string_view name) {
    return findAnyObject(engine(), name);
}

void FrontEndWorld::click(std::string_view buttonName) {
    Button* target = find(buttonName).getComponent<Button>();
    ASSERT_NE(target, nullptr) << "\"" << buttonName << "\" has no Button";
    ui_->queueClick(*target);
    step();
}

void FrontEndWorld::holdBackKey(bool held) {
    input_->setKey(keys::kEscape, held);
}

bool FrontEndWorld::stepUntilScene(std::string_view scene, double seconds) {
    const int limit = static_cast<int>(seconds / dt());
    for (int i = 0; i < limit && sceneName() != scene; ++i)
        step();
    return sceneName() == scene;
}

} // namespace mallard::test
