#pragma once

#include "app/ReplaySession.h"
#include "app/Runner.h"
#include "app/shell/FramePacer.h"
#include "app/shell/FrameRateMeter.h"
#include "app/shell/GlProgram.h"
#include "app/shell/GraphicsTiers.h"
#include "app/shell/HitFeedback.h"
#include "app/shell/PointerInput.h"
#include "app/shell/ScaledTarget.h"
#include "app/shell/Screenshot.h"
#include "app/shell/SdlSession.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace mallard {

class AdScreen;
class Application;
class MaterialLibrary;
class ScriptedInputBackend;
class SdlInputBackend;
class SdlMixer;
class SettingsStore;
class UiPainter;
class UiService;
class Window;
class WorldRenderer;

struct ShellSettings {
    glm::ivec2 windowSize{1280, 720};
    GlDialect dialect = GlDialect::Core33; // a GLES 3.0 context is tried when a 3.3 core one cannot be made
    bool vsync = true; // at the display's rate: the driver's vsync, or the shell's own wait where it has none
    // The "Auto" graphics quality steps down a tier while frames come slower than 55 a second; scripted runs and
    // tests keep it where it starts, so their pictures do not depend on how busy the machine is.
    bool adaptiveQuality = true;
    // Draws the world with these options whatever the player chose: benchmarks measure one effect at a time.
    std::optional<RenderOptions> renderOverride;
};

// The windowed program: an SDL window with GL, the engine with its services on SDL (devices, sound, links),
// and the renderers of the world and of the UI on its reference canvas.
class Shell {
public:
    explicit Shell(const RunOptions& options, const ShellSettings& settings = {});
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // False when no window with a GL context (or its shaders, or the font) could be made; the reason is logged.
    bool ok() const { return ok_; }
    // False only when no window with a GL context could be made at all (no video device, no GL of that kind).
    bool hasContext() const { return window_ != nullptr; }
    Engine& engine() { return engine_; }
    // Input laid over the devices' (a timeline played in the window).
    ScriptedInputBackend& script() { return *script_; }
    bool loadStartScene();

    // Handles this frame's SDL events, routes the pointers, then ticks the engine by dt seconds.
    // False once the window was closed or the game asked to quit.
    bool step(float dt);
    // Draws the frame into the back buffer: the world, the UI, the advert placeholders, the notice that progress
    // cannot be saved (while it cannot), the help overlay.
    void render();
    // The back buffer as drawn by render(); call before present().
    Image8 capture() const;
    // Shows the frame; with vsync asked for, returns no sooner than the display's next refresh.
    void present();
    // Waits until GL has finished drawing (benchmarks time whole frames).
    void finishDrawing() const;

    // Ends a recording, says how a replay went; the exit code (ReplaySession::finish).
    int finish() { return replay_.finish(); }

    glm::vec2 canvasSize() const { return canvasSize_; }
    bool helpShown() const { return helpShown_; }

private:
    void installServices(const RunOptions& options);
    void handleEvent(const SDL_Event& event);
    void updateCanvasSize();
    void reportOffscreen() const;
    // Applies the player's settings as the store holds them now (the settings panel writes them there).
    void applySettings();
    void toggleFullscreenSetting();
    // How the world is drawn, by the player's graphics quality.
    RenderOptions renderOptions() const;
    void measureFrame();

    SdlSession session_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiPainter> painter_;
    MeshLibrary meshes_;
    PointerInput pointers_;
    ReplaySession replay_; // outlives the engine, whose input and UI may hold its recorder
    Engine engine_;
    std::shared_ptr<SdlInputBackend> input_;
    std::shared_ptr<ScriptedInputBackend> script_;
    SdlMixer* mixer_ = nullptr;
    UiService* ui_ = nullptr;
    AdScreen* ads_ = nullptr;
    Application* application_ = nullptr;
    MaterialLibrary* materials_ = nullptr;
    SettingsStore* store_ = nullptr; // the player's settings; its notice is shown while progress cannot be saved
    RunOptions options_;
    std::optional<FramePacer> pacer_;
    glm::vec2 canvasSize_{1280.0f, 720.0f};
    bool ok_ = false;
    bool closed_ = false;
    bool helpShown_ = false;
    bool inMenus_ = false;           // no on-screen joystick shown: the arrows and the pad drive the UI's focus
    bool fullscreenApplied_ = false; // the window opens windowed
    bool showFrameRate_ = false;
    GraphicsQuality quality_ = GraphicsQuality::Auto; // as stored
    AutoQuality autoQuality_;
    bool adaptiveQuality_ = true;
    std::optional<RenderOptions> renderOverride_;
    FrameRateMeter frameRate_;
    ScaledTarget scaled_;
    HitFeedback hits_;
};

// The desktop program: opens the window, plays the start scene until the window closes; with --frames N, runs
// N frames at the fixed --dt and, with --screenshot PATH, writes frame N as a PNG. Returns the exit code.
int runWindowed(const RunOptions& options);

} // namespace mallard
