/*
 * Builds the front end's scenes in code, so its tests can move from menu to level selection,
 * loading screen and level without scene files. Each build function creates its objects through a
 * SceneBuilder, links their components and hands over the roots. The constructor wraps these
 * functions in factories, registers them under the scene names and loads the main menu, so a test
 * begins there. The options shape the builds: the boot bar's fill, the menu switch, the background
 * slices and the loads that fail.
 */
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
#include "platform/audio/AudioSource.h"
#include "platform/input/InputFrame.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/SceneBuilder.h"

#include <optional>

namespace mallard::test {
namespace {

// A loading screen root carrying its LoadingScript and a filler bar that starts empty.
LoadingScript& loadingScreen(SceneBuilder& b, SceneObject& screen, std::string fillerName, std::string sceneToLoad) {
    // Used for the menu's own loading screen and for the Loading scene, which differ in the scene
    // they lead to. The script gets the filler's object, not its Image.
    LoadingScript& loading = screen.addComponent<LoadingScript>();
    Image& filler = b.child(screen, std::move(fillerName)).addComponent<Image>();
    filler.fillMethod = "horizontal";
    filler.setFillAmount(0.0f);
    loading.loadingObj = &screen;
    loading.loadingFiller = &filler.gameObject();
    loading.sceneToLoad = std::move(sceneToLoad);
    return loading;
}

// Fills in the canvas, button and popup fields of the menu as it goes, so it must run before
// anything reads them. The buttons name their handlers as strings, which have to match the menu's
// methods letter for letter.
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
    // Lets a test begin with the boot bar partly filled instead of waiting for it.
    bar.setFillAmount(options.bootBarFill);
    SceneObject& boot = b.root("Menu");
    boot.addComponent<LoadingBeforeMenu>().loadingBar = &bar;
    MenuManager& menuSwitch = boot.addComponent<MenuManager>();
    // When switched off, the component is still present and linked, just not enabled.
    menuSwitch.setEnabled(options.menuSwitchEnabled);
    menuSwitch.LoadingCanvas = &loadingCanvas;

    SceneObject& menuObject = b.root("MainMenu");
    MainMenu& menu = menuObject.addComponent<MainMenu>();
    menuObject.addComponent<AudioSource>();
    menu.ButonClick = {"button_click"};
    buildMenuCanvases(b, menu);
    // Linked only now, because buildMenuCanvases() has to create the canvas first.
    menuSwitch.MainCanvas = &menu.MainCanvas->gameObject();
    SceneObject& afterMenu = b.root("LoadingAfterMenu", false);
    // The menu's loading screen leads to the level selection, whereas the separate Loading scene
    // leads to MainScene.
    loadingScreen(b, afterMenu, "AfterMenuFiller", "LevelSelector");
    menu.LoadingAfterMenu = &afterMenu;
    return b.take();
}

Roots buildLevelSelector(Engine& engine, const FrontEndOptions&) {
    SceneBuilder b(engine);
    CLManager& selector = b.root("Selector").addComponent<CLManager>();
    selector.lockImage = {"lock"};
    SceneObject& levels = b.root("LevelCanvas");
    levels.addComponent<Canvas>();
    // The buttons are created in ascending order, so a button's child index equals its level, and
    // the same number is bound as the argument of LevelSelect.
    for (int i = 0; i < FrontEndWorld::kLevels; ++i) {
        Button& level = b.button(levels, "Level" + std::to_string(i), selector, "LevelSelect", i);
        // Differs from the lock sprite, so a button that the selector leaves alone reads as open.
        level.gameObject().addComponent<Image>().sprite = {"button"};
    }
    selector.levelCanvas = &levels;
    return b.take();
}

Roots buildLoading(Engine& engine, const FrontEndOptions&) {
    SceneBuilder b(engine);
    loadingScreen(b, b.root("LoadingScreen"), "LoadingFiller", "MainScene");
    return b.take();
}

// An empty level is enough to show that a load arrived. The unused options keep the signature that
// the constructor's function pointer expects.
Roots buildLevelStandIn(Engine& engine, const FrontEndOptions&) {
    SceneBuilder b(engine);
    b.root("LevelRoot");
    return b.take();
}

} // namespace

FrontEndWorld::FrontEndWorld(FrontEndOptions options) : GameWorld(1.0f / 60.0f, options.ads) {
    // Every scene builds over the same number of background slices; an ordinary load builds it at once.
    const auto scene = [options](Roots (*build)(Engine&, const FrontEndOptions&), std::string name) {
        // Captures by value, because the factory runs again at later loads, when the constructor's
        // parameter no longer exists. Each run builds fresh objects.
        return [options, build, name](Engine& engine) {
            return std::make_unique<BuiltScene>(build(engine, options), options.backgroundSlices,
                                                options.failedLoads.contains(name));
        };
    };
    setScenes({{"MainMenu", scene(buildMainMenu, "MainMenu")},
               {"LevelSelector", scene(buildLevelSelector, "LevelSelector")},
               {"Loading", scene(buildLoading, "Loading")},
               {"MainScene", scene(buildLevelStandIn, "MainScene")}});
    // The scenes must be registered before this load. A constructor cannot use ASSERT_TRUE, so a
    // failed build is recorded and the test carries on.
    const bool loaded = engine().loadSceneNow("MainMenu");
    EXPECT_TRUE(loaded) << "the menu scene did not build";
}

FrontEndWorld::~FrontEndWorld() = default;

// The back key is Escape to the input. It counts as held until a call with false.
void FrontEndWorld::holdBackKey(bool held) {
    input().setKey(keys::kEscape, held);
}

bool FrontEndWorld::stepUntilScene(std::string_view scene, double seconds) {
    // Rounds down to whole frames: 0.99 seconds at 60 fps allow 59 steps.
    const int limit = static_cast<int>(seconds / dt());
    // Takes no step when the scene is already current or the time is zero.
    for (int i = 0; i < limit && sceneName() != scene; ++i)
        step();
    // Compared once more, so a switch during the last allowed step still counts.
    return sceneName() == scene;
}

} // namespace mallard::test
