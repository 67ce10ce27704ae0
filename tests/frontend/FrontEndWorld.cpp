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

#include <functional>
#include <optional>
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
    // A button object under parent, bound to a method of target.
    Button& button(SceneObject& parent, std::string name, Component& target, std::string method,
                   std::optional<int32_t> argument = {}) {
        Button& made = child(parent, std::move(name)).addComponent<Button>();
        made.onClick.push_back({.target = &target,
                                .method = std::move(method),
                                .intArgument = argument.value_or(0),
                                .hasArgument = argument.has_value()});
        return made;
    }
    Roots take() { return std::move(roots_); }

private:
    Engine& engine_;
    Roots roots_;
};

// A loading screen root carrying its LoadingScript and a filler bar that starts empty.
LoadingScript& loadingScreen(Builder& b, SceneObject& screen, std::string fillerName, std::string sceneToLoad) {
    LoadingScript& loading = screen.addComponent<LoadingScript>();
    Image& filler = b.child(screen, std::move(fillerName)).addComponent<Image>();
    filler.fillMethod = "horizontal";
    filler.setFillAmount(0.0f);
    loading.loadingObj = &screen;
    loading.loadingFiller = &filler.gameObject();
    loading.sceneToLoad = std::move(sceneToLoad);
    return loading;
}

void buildMenuCanvases(Builder& b, MainMenu& menu) {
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
    Builder b(engine);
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
    Builder b(engine);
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
    Builder b(engine);
    loadingScreen(b, b.root("LoadingScreen"), "LoadingFiller", "MainScene");
    return b.take();
}

Roots buildLevelStandIn(Engine& engine) {
    Builder b(engine);
    b.root("LevelRoot");
    return b.take();
}

// A build that takes `slices` steps, its progress rising by 1/slices each; built in one go by an ordinary load.
class SlicedBuild : public SceneBuild {
public:
    SlicedBuild(Roots roots, int slices, bool fails) : roots_(std::move(roots)), slices_(slices), fails_(fails) {}
    bool step() override { return ++done_ >= slices_; }
    float progress() const override { return static_cast<float>(done_) / static_cast<float>(slices_); }
    bool failed() const override { return fails_ && done_ >= slices_; }
    Roots takeRoots() override { return std::move(roots_); }

private:
    Roots roots_;
    int slices_;
    int done_ = 0;
    bool fails_;
};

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
        return std::make_unique<SlicedBuild>(std::move(roots), options_.backgroundSlices, fails);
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
