#pragma once

#include "app/shell/Shell.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mallard::test {

// Points SDL at its offscreen video driver (GL through Mesa's EGL) and its silent audio device, and Mesa's shader
// cache at a folder of this test program's own, removed when the program ends: Mesa would otherwise write into the
// user's home whatever HOME says. Call before the first window opens.
void useOffscreenGl();

// Keeps a picture for a person to look at when MALLARD_KEEP_SCREENSHOTS names a folder.
void keep(const Image8& image, const char* name);

// A shell on SDL's offscreen driver (GL through Mesa's EGL) with a silent audio device and a settings file of
// its own. Skips, saying why, only when no GL context can be created here at all.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a scene file of assets/scenes into the world, as a scene load would (start steps next frame).
    void loadSceneFile(const std::string& fileName);
    // Runs frames at 1/60 s, draws the last one and returns its pixels.
    Image8 frame(int frames = 1);
    SceneObject& find(std::string_view name);
    // The window pixel (from the top-left) at a fraction of a UI object's rectangle (0,0 bottom-left, 1,1 top-right).
    glm::ivec2 pixelIn(const SceneObject& uiObject, glm::vec2 fraction);
    // The window pixel (from the top-left) of a canvas point.
    glm::ivec2 pixelOf(glm::vec2 canvasPoint);
    // Pixels inside a UI object's rectangle that pass the test.
    int countIn(const Image8& image, const SceneObject& uiObject, const std::function<bool(glm::ivec4)>& test);
    // Pushes a mouse press or release at a canvas point.
    void mouse(bool down, glm::vec2 canvasPoint);
    void key(SDL_Keycode key, bool down);

    Engine& engine() { return shell_->engine(); }
    Shell& shell() { return *shell_; }

    ShellSettings settings_{.windowSize = {1280, 720},
                            .dialect = GlDialect::Core33,
                            .vsync = false,
                            .adaptiveQuality = false,
                            .renderOverride = std::nullopt};
    TempFolder files_; // the settings file, and anything else a test writes
    LogCapture log_;
    std::unique_ptr<Shell> shell_;
};

// Colour checks for probes: software GL is exact, but lighting makes "red" a range.
bool isSky(const glm::ivec4& c);
bool isRed(const glm::ivec4& c);
int distance(const glm::ivec4& a, const glm::ivec4& b);

} // namespace mallard::test
