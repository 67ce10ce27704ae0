// Frame time of the desktop renderer at 1280x720: 300 lit objects (primitives of every kind and the duck model, in
// four materials, two of them textured; every 30th one a translucent water piece), ground, fog, one particle
// effect, and 20 UI elements (14 images, 6 texts). With --level 1 the world looks like a level: hilly textured
// terrain in place of the flat ground, a sky, a pond with waves, 40 swaying foliage cards, and a blob shadow under
// each of the 300 objects, which stand on the hills. Each frame is stepped, drawn and finished (glFinish), so the
// figure is what a player would see with vsync off. Run under LP_NUM_THREADS=N to choose Mesa's software render
// threads. The world is multisampled as the shell draws it (WorldRenderer::kDefaultSamples).
#include "ShellFrame.h"
#include "app/shell/Shell.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Foliage.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace mallard;

// Rolling hills for the level look, in world units.
float hillHeight(float x, float z) {
    return 1.2f * std::sin(x * 0.15f) * std::cos(z * 0.11f) + 0.6f * std::sin(z * 0.23f + 1.0f);
}

constexpr int kTerrainSamples = 64;
constexpr float kTerrainCell = 1.5f;
constexpr glm::vec3 kTerrainOrigin{-48.0f, 0.0f, -30.0f};

void addTerrain(Engine& engine) {
    SceneObject& ground = engine.createObject("Terrain");
    ground.setActive(false); // its collider joins the world when it is switched on, with its heights set
    ground.transform().setPosition(kTerrainOrigin);
    auto& collider = ground.addComponent<TerrainCollider>();
    collider.samplesX = collider.samplesZ = kTerrainSamples;
    collider.cellSize = kTerrainCell;
    for (int j = 0; j < kTerrainSamples; ++j)
        for (int i = 0; i < kTerrainSamples; ++i)
            collider.heights.push_back(hillHeight(kTerrainOrigin.x + static_cast<float>(i) * kTerrainCell,
                                                  kTerrainOrigin.z + static_cast<float>(j) * kTerrainCell));
    auto& look = ground.addComponent<TerrainRenderer>();
    look.grassTexture = TextureAsset{"probe_grass"};
    look.dirtTexture = TextureAsset{"probe_dirt"};
    look.dirtAngle = 12.0f;
    ground.setActive(true);
}

void addLevelDressing(Engine& engine) {
    SceneObject& pond = engine.createObject("Pond");
    auto& water = pond.addComponent<MeshRenderer>();
    water.mesh = MeshAsset{"Grid"};
    water.material = MaterialAsset{"Water"};
    pond.addComponent<WaterSurface>();
    pond.transform().setPosition({-10.0f, hillHeight(-10.0f, 12.0f) + 0.3f, 12.0f});
    for (int i = 0; i < 40; ++i) {
        SceneObject& card = engine.createObject("Foliage " + std::to_string(i));
        auto& leaves = card.addComponent<MeshRenderer>();
        leaves.mesh = MeshAsset{"Plane"};
        leaves.material = MaterialAsset{"ProbeLeaves"};
        card.addComponent<Foliage>();
        const float x = static_cast<float>(i % 10) * 4.0f - 18.0f, z = static_cast<float>(i / 10) * 9.0f + 3.0f;
        card.transform().setPosition({x, hillHeight(x, z) + 1.0f, z});
        card.transform().setEulerAngles({-90.0f, static_cast<float>(i * 53 % 180), 0.0f});
        card.transform().localScale = {0.2f, 1.0f, 0.2f};
    }
}

void addWorld(Engine& engine, int objects, bool level) {
    SceneObject& camera = engine.createObject("Camera");
    camera.addComponent<Camera>();
    camera.addComponent<Fog>();
    if (level) camera.addComponent<Sky>();
    camera.transform().setPosition({0, 8, -22});
    camera.transform().setEulerAngles({20, 0, 0});
    engine.createObject("Sun").addComponent<Light>().transform().setEulerAngles({45, 30, 0});
    if (level) {
        addTerrain(engine);
        addLevelDressing(engine);
    } else {
        SceneObject& ground = engine.createObject("Ground");
        auto& plane = ground.addComponent<MeshRenderer>();
        plane.mesh = MeshAsset{"Plane"};
        plane.material = MaterialAsset{"Grass"};
        ground.transform().localScale = {8, 1, 8};
    }
    const char* meshes[] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "duck"};
    const char* materials[] = {"Red", "Wood", "Duck", "Grass"};
    for (int i = 0; i < objects; ++i) {
        SceneObject& o = engine.createObject("Object " + std::to_string(i));
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = MeshAsset{meshes[i % 6]};
        r.material = MaterialAsset{i % 30 == 29 ? "Water" : materials[(i / 6) % 4]};
        const float x = static_cast<float>(i % 20) * 2.0f - 19.0f, z = static_cast<float>(i / 20) * 2.0f;
        o.transform().setPosition({x, 0.5f + (level ? hillHeight(x, z) : 0.0f), z});
        o.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        if (level) o.addComponent<BlobShadow>();
    }
    auto& fx = engine.createObject("Sparks").addComponent<ParticleSystem>();
    fx.emissionRate = 40.0f;
}

RectTransform& place(SceneObject& o, glm::vec2 position, glm::vec2 size) {
    auto& rect = o.addComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.position = {position.x, position.y};
    rect.size = {size.x, size.y};
    return rect;
}

void addUi(Engine& engine) {
    SceneObject& canvas = engine.createObject("HUD");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < 14; ++i) { // bars, buttons and panels
        SceneObject& o = engine.createObject("Image " + std::to_string(i), &canvas);
        place(o, {20.0f + static_cast<float>(i % 7) * 180.0f, 20.0f + static_cast<float>(i / 7) * 600.0f}, {160, 80});
        auto& image = o.addComponent<Image>();
        image.color = {0.2f, 0.4f, 0.9f, 0.85f};
    }
    for (int i = 0; i < 6; ++i) {
        SceneObject& o = engine.createObject("Text " + std::to_string(i), &canvas);
        place(o, {40.0f + static_cast<float>(i % 3) * 400.0f, 300.0f + static_cast<float>(i / 3) * 80.0f}, {380, 60});
        auto& text = o.addComponent<Text>();
        text.text = "Collect some Woods and go to home. " + std::to_string(i);
        text.fontSize = 24;
    }
}

} // namespace

int main(int argc, char** argv) {
    const int frames = bench::intArg(argc, argv, "--frames", 300);
    const int objects = bench::intArg(argc, argv, "--objects", 300);
    const bool level = bench::intArg(argc, argv, "--level", 0) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bench::FreshFolder folder(std::filesystem::temp_directory_path(), "mallard-render-bench");
    if (folder.path().empty()) return 1;
    RunOptions options;
    options.settingsPath = (folder.path() / "settings.db").string();
    Shell shell(options, {.windowSize = {1280, 720},
                          .dialect = GlDialect::Core33,
                          .vsync = false,
                          .adaptiveQuality = false,
                          .renderOverride = std::nullopt});
    if (!shell.ok()) return 1;
    addWorld(shell.engine(), objects, level);
    addUi(shell.engine());
    // One frame: the engine's step, then drawing it to the end.
    struct Times {
        double step = 0, submit = 0, finish = 0;
    };
    auto frame = [&] {
        const double t0 = bench::nowUs();
        shell.step(1.0f / 60.0f);
        const double stepped = bench::nowUs() - t0;
        const bench::DrawTimes drawn = bench::drawAndFinish(shell);
        return Times{stepped, drawn.submit, drawn.finish};
    };
    for (int i = 0; i < 60; ++i)
        frame(); // warm up: Mesa compiles shader variants on first use
    std::vector<double> samples;
    Times sum;
    for (int i = 0; i < frames; ++i) {
        const Times t = frame();
        samples.push_back(t.step + t.submit + t.finish);
        sum.step += t.step;
        sum.submit += t.submit;
        sum.finish += t.finish;
    }
    const bench::Stats s = bench::stats(samples);
    const char* threads = std::getenv("LP_NUM_THREADS");
    const double ms = 1000.0 * frames;
    std::printf("render_frame look=%s objects=%d ui=20 frames=%d lp_threads=%s mean_ms=%.2f median_ms=%.2f fps=%.1f "
                "step_ms=%.2f submit_ms=%.2f finish_ms=%.2f\n",
                level ? "level" : "plain", objects, frames, threads ? threads : "default", s.mean / 1000.0,
                s.median / 1000.0, 1e6 / s.mean, sum.step / ms, sum.submit / ms, sum.finish / ms);
    return 0;
}
