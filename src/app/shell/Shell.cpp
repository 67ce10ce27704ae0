#include "app/shell/Shell.h"

#include "app/LayeredInputBackend.h"
#include "app/TimelinePlayer.h"
#include "app/autoplay/Autoplayer.h"
#include "app/shell/AdOverlay.h"
#include "app/shell/CanvasSize.h"
#include "app/shell/DeviceMapping.h"
#include "app/shell/Gl.h"
#include "app/shell/HelpOverlay.h"
#include "app/shell/Host.h"
#include "app/shell/MenuNavigation.h"
#include "app/shell/NoticeLine.h"
#include "app/shell/SdlInputBackend.h"
#include "app/shell/SdlMixer.h"
#include "app/shell/TouchControlsShown.h"
#include "app/shell/UiPainter.h"
#include "app/shell/Window.h"
#include "app/shell/WorldRenderer.h"
#include "options/GameSettings.h"
#include "platform/adsdk/AdScreen.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderScene.h"
#include "platform/store/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/ui/UiService.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

namespace mallard {

namespace {

constexpr float kMaxFrameSeconds = 0.1f; // a stall (window dragged, debugger) is not a leap in game time

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

Shell::Shell(const RunOptions& options, const ShellSettings& settings)
    : meshes_(options.assetRoot / "models"), options_(options), adaptiveQuality_(settings.adaptiveQuality),
      renderOverride_(settings.renderOverride) {
    if (!session_.ok()) return;
    if (const std::string error = replay_.prepare(options); !error.empty()) {
        Log::error(error);
        return;
    }
    options_ = replay_.runOptions(options);
    GlDialect dialect = settings.dialect;
    window_ =
        Window::open({.title = "Mallard", .size = settings.windowSize, .dialect = dialect, .vsync = settings.vsync});
    if (!window_ && dialect == GlDialect::Core33) {
        dialect = GlDialect::Es30; // the shaders are written for both
        window_ = Window::open(
            {.title = "Mallard", .size = settings.windowSize, .dialect = dialect, .vsync = settings.vsync});
    }
    if (!window_) {
        Log::error("no window with OpenGL 3.3 core or OpenGL ES 3.0 can be opened here");
        return;
    }
    reportOffscreen();
    if (settings.vsync) pacer_.emplace(window_->refreshSeconds());
    world_ = std::make_unique<WorldRenderer>(dialect, options.assetRoot / "textures");
    painter_ = std::make_unique<UiPainter>(dialect, options.assetRoot);
    installServices(options_);
    updateCanvasSize();
    ok_ = world_->valid() && painter_->valid();
}

Shell::~Shell() = default;

void Shell::installServices(const RunOptions& options) {
    input_ = std::make_shared<SdlInputBackend>(pointers_.controls());
    script_ = std::make_shared<ScriptedInputBackend>();
    auto mixer = std::make_unique<SdlMixer>();
    mixer_ = mixer.get();
    Backends backends{.input = replay_.input(std::make_shared<LayeredInputBackend>(input_, script_)),
                      .mixer = std::move(mixer),
                      .urlOpener = host::urlOpener(),
                      .ads = {}};
    // A person closes full-screen adverts here; only headless runs close them by time.
    backends.ads.screen.autoCloseSeconds = std::nullopt;
    mallard::installServices(engine_, options, std::move(backends), replay_.store());
    ui_ = &engine_.service<UiService>();
    ads_ = &engine_.service<AdScreen>();
    application_ = &engine_.service<Application>();
    materials_ = &engine_.service<MaterialLibrary>();
    store_ = &engine_.service<SettingsStore>();
}

void Shell::reportOffscreen() const {
    // SDL falls back to drawing offscreen when there is no display; screenshot scripts rely on that, but a person
    // who started the game from a terminal would otherwise wait for a window that never shows.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" &&
        !(asked && std::string_view(asked) == "offscreen"))
        Log::warning("no display: the window is drawn offscreen, where nobody sees it (--headless runs without one)");
}

bool Shell::loadStartScene() {
    return replay_.start(engine_, startScene(engine_, options_)) && mallard::loadStartScene(engine_, options_);
}

void Shell::updateCanvasSize() {
    canvasSize_ = canvasSizeFor(glm::vec2(window_->drawableSize()));
    ui_->setCanvasSize(canvasSize_);
}

void Shell::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT) {
        // Away from the window the game is silent; a level in play pauses itself (PauseOnFocusLoss).
        // A hidden browser tab or a minimised window counts as away too.
        const uint8_t what = event.window.event;
        const bool lost =
            what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_HIDDEN || what == SDL_WINDOWEVENT_MINIMIZED;
        if (lost || what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_SHOWN) {
            mixer_->setFocusMuted(lost);
            application_->setFocused(!lost);
        }
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_F11) toggleFullscreenSetting();
        if (key == SDLK_h || key == SDLK_F1) helpShown_ = !helpShown_;
    }
    if (const auto device = deviceOf(event)) ControlHint::device = *device; // the hints' words follow the hand
    if (!replay_.replaying()) MenuNavigation::handleEvent(event, *ui_, inMenus_);
    input_->handleEvent(event);
    pointers_.handleEvent(event, window_->windowSize(), canvasSize_);
}

void Shell::toggleFullscreenSetting() {
    // Kept as the player's setting, so the settings panel shows it and the next run opens the same way.
    GameSettings settings = GameSettings::read(*store_);
    settings.fullscreen = !settings.fullscreen;
    settings.write(*store_);
}

void Shell::applySettings() {
    const GameSettings settings = GameSettings::read(*store_);
    mixer_->setPlayerVolumes(static_cast<float>(settings.musicVolume) / 100.0f,
                             static_cast<float>(settings.effectsVolume) / 100.0f);
    // Only on a change: a driver that refuses fullscreen is told once, not every frame.
    if (settings.fullscreen != fullscreenApplied_) {
        window_->setFullscreen(settings.fullscreen);
        fullscreenApplied_ = settings.fullscreen;
    }
    showFrameRate_ = settings.showFrameRate;
    quality_ = settings.quality;
}

RenderOptions Shell::renderOptions() const {
    return renderOverride_ ? *renderOverride_ : renderOptionsOf(tierOf(quality_, autoQuality_.tier()));
}

void Shell::measureFrame() {
    if (!frameRate_.frameAt(secondsNow()) || !adaptiveQuality_) return;
    if (quality_ == GraphicsQuality::Auto) autoQuality_.measured(frameRate_.framesPerSecond());
}

bool Shell::step(float dt) {
    updateCanvasSize();
    // As the UI stood after the last frame: what the keys and the pad mean for the events of this one.
    inMenus_ = !showsJoystick(ui_->elements(engine_));
    input_->setInMenus(inMenus_);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    applySettings();
    // A replay's clicks are its own; the person watching only closes the window.
    if (!replay_.replaying())
        pointers_.route(engine_, *ui_, [this](glm::vec2 point) { return AdOverlay::press(*ads_, point, canvasSize_); });
    if (!replay_.replaying()) MenuNavigation::focusFirstChoice(engine_, *ui_);
    dt = replay_.beginFrame(engine_, dt);
    engine_.tick(dt);
    const bool goesOn = replay_.endFrame(engine_, dt);
    return goesOn && !closed_ && !application_->isQuitRequested();
}

void Shell::render() {
    const glm::ivec2 drawable = window_->drawableSize();
    const RenderOptions options = renderOptions();
    world_->draw(RenderScene::gather(engine_), meshes_, *materials_, scaled_.begin(drawable, options.scale), options);
    scaled_.end(drawable);
    painter_->begin(canvasSize_, drawable);
    std::vector<UiElement> elements = ui_->elements(engine_);
    if (!pointers_.touchSeen()) dropOnScreenControls(elements);
    painter_->drawElements(elements, pointers_.pressedButton(), ui_->focusedButton(engine_));
    AdOverlay::draw(*painter_, *ads_, canvasSize_);
    NoticeLine::draw(*painter_, canvasSize_, store_->notice());
    measureFrame();
    if (showFrameRate_)
        painter_->text(frameRate_.text(), {{12.0f, canvasSize_.y - 44.0f}, {200.0f, canvasSize_.y - 8.0f}}, 26,
                       {TextHorizontal::Left, TextVertical::Upper}, {1.0f, 1.0f, 0.4f, 1.0f});
    if (helpShown_) HelpOverlay::draw(*painter_, canvasSize_);
    painter_->end();
}

Image8 Shell::capture() const {
    return readFramebuffer(window_->drawableSize());
}

void Shell::present() {
    window_->swap();
    if (!pacer_) return;
    if (const double wait = pacer_->waitAfterSwap(secondsNow()); wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void Shell::finishDrawing() const {
    glFinish();
}

int runWindowed(const RunOptions& options) {
    std::optional<Timeline> timeline;
    if (!options.timelinePath.empty() && !(timeline = readTimeline(options))) return 2;
    host::prepare();
    ShellSettings settings = host::shellSettings();
    settings.adaptiveQuality = options.frames == 0 && !timeline; // scripted runs stay sharp
    // Held by the frame function: in the browser it outlives this call.
    auto shell = std::make_shared<Shell>(options, settings);
    std::shared_ptr<TimelinePlayer> player;
    if (shell->ok() && timeline)
        player = std::make_shared<TimelinePlayer>(shell->engine(), shell->script(), std::move(*timeline),
                                                  options.timelinePath);
    if (const std::string done = shell->ok() ? autoplayHasNothingLeft(shell->engine(), options) : ""; !done.empty()) {
        std::fprintf(stderr, "mallard: %s\n", done.c_str());
        return 2;
    }
    std::shared_ptr<Autoplayer> autoplayer; // a person watches it play, and may still press keys
    if (shell->ok() && options.autoplay)
        autoplayer = std::make_shared<Autoplayer>(shell->engine(), shell->script(),
                                                  AutoplaySettings{.levels = options.autoplayLevels});
    if (!shell->ok() || !shell->loadStartScene()) {
        std::fprintf(stderr, "mallard: the window or the start scene could not be opened (see the log above)\n");
        return 2;
    }
    host::watch(shell->engine());
    // --frames N is a scripted run: a fixed dt, so its screenshot is the same every time; so is a timeline that
    // ends in a screenshot.
    const bool scripted = options.frames > 0 || (player && !options.screenshotPath.empty());
    return host::runFrames([shell, player, autoplayer, options, scripted, last = SDL_GetPerformanceCounter(),
                            frame = 0]() mutable -> std::optional<int> {
        ++frame;
        const uint64_t now = SDL_GetPerformanceCounter();
        const float measured = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        if (player && !player->beforeFrame()) {
            // The timeline's end: its last frame, drawn again, is the screenshot.
            const bool clean = player->problems() == 0;
            if (options.screenshotPath.empty()) return clean ? 0 : 1;
            shell->render();
            return writePng(shell->capture(), options.screenshotPath) && clean ? 0 : 1;
        }
        if (autoplayer && !autoplayer->beforeFrame()) return autoplayer->exitCode();
        if (!shell->step(scripted ? options.dt : std::clamp(measured, 1e-4f, kMaxFrameSeconds))) {
            const int finished = shell->finish();
            if (options.screenshotPath.empty()) return finished;
            // Closed (or quit) before frame N or the timeline's end: saying so, rather than leaving no picture
            // behind a success.
            std::fprintf(stderr, "mallard: the run ended early; no screenshot was written\n");
            return 1;
        }
        shell->render();
        if (options.frames > 0 && frame == options.frames) {
            if (options.screenshotPath.empty()) return shell->finish();
            const bool written = writePng(shell->capture(), options.screenshotPath);
            return shell->finish() == 0 && written ? 0 : 1;
        }
        shell->present();
        return std::nullopt;
    });
}

} // namespace mallard
