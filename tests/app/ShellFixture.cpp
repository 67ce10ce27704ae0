#include "ShellFixture.h"

#include "platform/io/FileReader.h"
#include "platform/io/SceneFiles.h"
#include "platform/io/SceneReader.h"
#include "platform/ui/UiLayout.h"

#include <SDL.h>
#include <cstdlib>
#include <glm/common.hpp>

namespace mallard::test {

void keep(const Image8& image, const char* name) {
    if (const char* folder = std::getenv("MALLARD_KEEP_SCREENSHOTS")) {
        EXPECT_TRUE(writePng(image, std::filesystem::path(folder) / name));
    }
}

void useOffscreenGl() {
    // Always offscreen: a developer's own display must not matter, and CI has none.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // One folder for the whole program: a function static is built on the first call and shared by
    // the later ones.
    static const TempFolder shaderCache; // outlives every GL context of the program
    setenv("MESA_SHADER_CACHE_DIR", shaderCache.path().c_str(), 1);
}

void ShellFixture::SetUp() {
    useOffscreenGl();
    RunOptions options;
    options.settingsPath = (files_ / "settings.db").string();
    shell_ = std::make_unique<Shell>(options, settings_);
    if (!shell_->hasContext()) {
        GTEST_SKIP() << "no GL context can be created here: " << ::testing::PrintToString(log_.texts());
    }
    ASSERT_TRUE(shell_->ok()) << "the shell's shaders or font failed (see the log)";
}

void ShellFixture::TearDown() {
    shell_.reset();
}

void ShellFixture::loadSceneFile(const std::string& fileName) {
    const auto text = readTextFile(std::string(MALLARD_ASSET_DIR) + "/scenes/" + fileName);
    ASSERT_TRUE(text);
    SceneReader reader(engine(), fileName);
    ASSERT_TRUE(reader.read(*text, false)) << ::testing::PrintToString(reader.errors());
    // build() makes a slice of objects per call and returns true when done, so no root is taken
    // from a half-built scene.
    while (!reader.build(SceneFiles::kObjectsPerSlice)) {
    }
    for (auto& root : reader.takeRoots())
        engine().adopt(std::move(root));
}

Image8 ShellFixture::frame(int frames) {
    for (int i = 0; i < frames; ++i)
        EXPECT_TRUE(shell_->step(1.0f / 60.0f));
    shell_->render();
    // The pixels are read before present(), since a buffer swap leaves the back buffer undefined.
    Image8 image = shell_->capture();
    shell_->present();
    return image;
}

SceneObject& ShellFixture::find(std::string_view name) {
    SceneObject* object = engine().findObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

// For a 1280 x 720 window, a point a quarter across and a quarter up the canvas gives x = 320 and
// y = 0.75 * 720 = 540.
glm::ivec2 ShellFixture::pixelOf(glm::vec2 canvasPoint) {
    const glm::vec2 canvas = shell_->canvasSize();
    const glm::vec2 window(settings_.windowSize);
    return glm::ivec2(glm::floor(glm::vec2(canvasPoint.x / canvas.x, 1.0f - canvasPoint.y / canvas.y) * window));
}

glm::ivec2 ShellFixture::pixelIn(const SceneObject& uiObject, glm::vec2 fraction) {
    const UiRect rect = UiLayout::rectOf(uiObject, shell_->canvasSize());
    return pixelOf(rect.min + rect.size() * fraction);
}

int ShellFixture::countIn(const Image8& image, const SceneObject& uiObject,
                          const std::function<bool(glm::ivec4)>& test) {
    // In pixels the rectangle's top-left is the smaller corner, hence fraction {0, 1} for a; the
    // right and bottom edges are left out.
    const glm::ivec2 a = pixelIn(uiObject, {0, 1}), b = pixelIn(uiObject, {1, 0});
    int count = 0;
    for (int y = a.y; y < b.y; ++y)
        for (int x = a.x; x < b.x; ++x)
            count += test(image.at(x, y)) ? 1 : 0;
    return count;
}

void ShellFixture::mouse(bool down, glm::vec2 canvasPoint) {
    const glm::ivec2 p = pixelOf(canvasPoint);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
}

void ShellFixture::key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
}

// Alpha is not counted.
int distance(const glm::ivec4& a, const glm::ivec4& b) {
    const glm::ivec4 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

bool isSky(const glm::ivec4& c) {
    return distance(c, {102, 178, 255, 255}) <= 3;
} // backgroundColor 0.4 0.7 1.0

// {120, 30, 20} passes, {120, 40, 20} does not, as 120 is not above 3 * 40.
bool isRed(const glm::ivec4& c) {
    return c.r > 90 && c.r > 3 * c.g && c.r > 3 * c.b;
}

} // namespace mallard::test
