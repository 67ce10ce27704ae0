#include "ShellFixture.h"

#include "app/shell/WorldRenderer.h"
#include "options/GameSettings.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Foliage.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Sky.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <glm/matrix.hpp>

namespace mallard::test {
namespace {

// Probes of the renderer's test scene (scripts/make_render_test.py lays it out): each look where it shows.
class WorldLooks : public ShellFixture {
protected:
    // Built afresh from the camera on each call, so a probe is right only for pictures taken from
    // the camera's present place.
    glm::mat4 viewProjection() {
        const Camera& camera = *find("Main Camera").getComponent<Camera>();
        return camera.projectionMatrix(1280.0f / 720.0f) * camera.viewMatrix();
    }
    // Dividing by w gives coordinates from -1 to 1, and y is flipped because image rows run
    // downward: (0, 0) becomes pixel (640, 360) and y = 1 becomes row 0. The point must lie in
    // front of the camera and inside the view, as nothing here checks the range.
    glm::ivec2 pixelOfWorld(glm::vec3 point) {
        const glm::vec4 clip = viewProjection() * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * 1280.0f), static_cast<int>((0.5f - ndc.y * 0.5f) * 720.0f)};
    }
    // The way back from pixelOfWorld, taken through the pixel's centre, hence the added half. The
    // result runs from the camera to the far plane and is not normalised.
    glm::vec3 directionOfPixel(glm::ivec2 pixel) {
        const glm::vec2 ndc((static_cast<float>(pixel.x) + 0.5f) / 640.0f - 1.0f,
                            1.0f - (static_cast<float>(pixel.y) + 0.5f) / 360.0f);
        // Depth 1 is the far plane in OpenGL's clip space; dividing by w afterwards undoes the
        // perspective.
        const glm::vec4 far = glm::inverse(viewProjection()) * glm::vec4(ndc, 1.0f, 1.0f);
        return glm::vec3(far) / far.w - find("Main Camera").transform().position();
    }
    // Runs from 0 to 765, with alpha left out.
    static int brightness(glm::ivec4 c) { return c.r + c.g + c.b; }
    static glm::ivec4 at(const Image8& image, glm::ivec2 p) { return image.at(p.x, p.y); }
};

TEST_F(WorldLooks, TheSkyTurnsFromItsHorizonColourToItsZenithColourUpward) {
    loadSceneFile("render_test.json");
    const Image8 image = frame(3);
    writePng(image, ::testing::TempDir() + "render_test.png"); // kept for a person to look at
    const Sky& sky = *find("Main Camera").getComponent<Sky>();
    for (const glm::ivec2 p : {glm::ivec2(640, 2), glm::ivec2(100, 300)}) {
        const glm::ivec4 expected(glm::round(sky.colorToward(directionOfPixel(p)) * 255.0f), 255);
        // The gradient is worked out at the dome's vertices and blended between them.
        EXPECT_LE(distance(at(image, p), expected), 12)
            << p.x << "," << p.y << ": " << ::testing::PrintToString(at(image, p));
    }
    // Blue exceeds red by more near the top of the picture than lower down, so the gradient also
    // runs the right way.
    EXPECT_GT(at(image, {640, 2}).b - at(image, {640, 2}).r, at(image, {100, 300}).b - at(image, {100, 300}).r + 15);
}

TEST_F(WorldLooks, ABallCastsAShadowOnTheGroundBelowIt) {
    loadSceneFile("render_test.json");
    const Image8 image = frame(3);
    const glm::ivec4 under = at(image, pixelOfWorld({-0.5f, 0.0f, 6.0f}));
    const glm::ivec4 beside = at(image, pixelOfWorld({-0.5f, 0.0f, 4.5f}));
    // The shadow must take at least a fifth of the light: with 300 beside the ball, the ground
    // under it has to be below 240.
    EXPECT_LT(brightness(under), brightness(beside) * 4 / 5)
        << ::testing::PrintToString(under) << " " << ::testing::PrintToString(beside);
    // With the ball gone the same spot must brighten again, which shows that the ball and not the
    // ground's texture made it dark.
    find("Ball").setActive(false);
    const Image8 without = frame();
    EXPECT_GT(brightness(at(without, pixelOfWorld({-0.5f, 0.0f, 6.0f}))), brightness(beside) * 9 / 10);
}

TEST_F(WorldLooks, AShapedShadowFallsAlongTheSunAtMediumAndUnderItsCasterAtLow) {
    loadSceneFile("render_test.json");
    find("Ball").getComponent<BlobShadow>()->shaped = true;
    // The ball's centre, 2 above the ground, cast along the sun onto the ground.
    const glm::vec3 sun = find("Sun").getComponent<Light>()->direction();
    const glm::vec3 centre = find("Ball").transform().position();
    const glm::ivec2 cast = pixelOfWorld(centre + sun * (centre.y / -sun.y));
    const glm::ivec2 under = pixelOfWorld({centre.x, 0.0f, centre.z});
    const glm::ivec2 aside = pixelOfWorld({centre.x - 1.5f, 0.0f, centre.z + 1.5f});
    auto drawAt = [&](GraphicsQuality quality) {
        GameSettings settings;
        settings.quality = quality;
        EXPECT_TRUE(settings.write(engine().service<SettingsStore>()));
        return frame(3);
    };
    const Image8 medium = drawAt(GraphicsQuality::Medium);
    writePng(medium, ::testing::TempDir() + "render_test_shaped.png");
    const int open = brightness(at(medium, aside));
    EXPECT_LT(brightness(at(medium, cast)), open * 4 / 5);
    EXPECT_GT(brightness(at(medium, under)), open * 9 / 10); // no disc under it any more
    const Image8 low = drawAt(GraphicsQuality::Low);
    EXPECT_LT(brightness(at(low, under)), brightness(at(low, aside)) * 4 / 5);
    EXPECT_GT(brightness(at(low, cast)), brightness(at(low, aside)) * 9 / 10);
}

TEST_F(WorldLooks, WhatTheCameraHasComeInsideIsSeenThrough) {
    loadSceneFile("render_test.json");
    SceneObject& box = find("Red Box");
    box.transform().localRotation = glm::quat(1, 0, 0, 0);
    SceneObject& camera = find("Main Camera");
    camera.transform().localRotation = glm::quat(1, 0, 0, 0); // looking along +z at the box's near face
    // Beyond the near plane (0.3) from the face, and so drawn; within the margin around the box that counts as in.
    camera.transform().localPosition = {1.5f, 0.5f, 4.5f - 0.45f};
    const glm::ivec4 close = frame(2).at(640, 360);
    EXPECT_FALSE(isRed(close)) << ::testing::PrintToString(close);
    EXPECT_GT(close.r, close.g) << ::testing::PrintToString(close); // still tinted by it
    camera.transform().localPosition = {1.5f, 0.5f, 4.5f - 1.5f};
    EXPECT_TRUE(isRed(frame(2).at(640, 360)));
}

TEST_F(WorldLooks, TheTerrainIsGrassOnLevelGroundAndDirtOnTheSteepHill) {
    loadSceneFile("render_test.json");
    const Image8 image = frame(3);
    const glm::ivec4 level = at(image, pixelOfWorld({2.5f, 0.0f, 2.0f}));
    const glm::ivec4 hill = at(image, pixelOfWorld({8.0f, 5.6f, 10.0f}));
    EXPECT_GT(level.g, level.r + 30) << ::testing::PrintToString(level);
    EXPECT_GT(hill.r, hill.g + 15) << ::testing::PrintToString(hill);

    // Without its dirt texture the ground is drawn all grass, and the missing file is named in the log.
    find("Terrain").getComponent<TerrainRenderer>()->dirtTexture = TextureAsset{"no_such_dirt"};
    const Image8 grassOnly = frame();
    // The same point that was dirt a frame ago, so only the texture can have changed its colour.
    const glm::ivec4 bareHill = at(grassOnly, pixelOfWorld({8.0f, 5.6f, 10.0f}));
    EXPECT_GT(bareHill.g, bareHill.r + 30) << ::testing::PrintToString(bareHill);
    const auto texts = log_.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("no_such_dirt.png") != std::string::npos;
    })) << ::testing::PrintToString(texts);
}

TEST_F(WorldLooks, TheWaterMovesWithTheEnginesTime) {
    loadSceneFile("render_test.json");
    const glm::ivec2 centre = pixelOfWorld({-5.5f, -0.3f, 8.5f});
    const Image8 before = frame(3);
    const Image8 after = frame(20);
    // Makes sure that the probe really lands on the water before movement is counted round it.
    EXPECT_GT(at(before, centre).b, at(before, centre).r + 20) << ::testing::PrintToString(at(before, centre));
    int changed = 0;
    for (int y = centre.y - 10; y <= centre.y + 10; ++y)
        for (int x = centre.x - 10; x <= centre.x + 10; ++x)
            changed += distance(before.at(x, y), after.at(x, y)) > 4 ? 1 : 0;
    // The square holds 21 x 21 = 441 pixels, of which more than 40 must have changed visibly.
    EXPECT_GT(changed, 40);
    engine().setTimeScale(0.0f); // a paused game holds the water still
    // Both pictures are taken after time has stopped, the first before the second, so the ten
    // frames between them must leave every pixel exactly alike.
    const Image8 paused = frame(2), stillPaused = frame(10);
    for (int y = centre.y - 10; y <= centre.y + 10; ++y)
        for (int x = centre.x - 10; x <= centre.x + 10; ++x)
            ASSERT_EQ(paused.at(x, y), stillPaused.at(x, y));
}

TEST_F(WorldLooks, FoliageShowsItsLeavesFromBothSidesAndWhatIsBehindItsBareTexels) {
    loadSceneFile("render_test.json");
    SceneObject& bush = find("Bush");
    // Without wind the card stands still, and the probes stay on the texels they were worked out
    // for.
    bush.getComponent<Foliage>()->swayAmount = 0.0f;
    // The leaves' texture has a disc round (0.25, 0.5) and nothing right of 0.75; the card is 2 units wide.
    const glm::ivec2 leaf = pixelOfWorld({-2.7f, 1.1f, 3.0f}), bare = pixelOfWorld({-1.5f, 1.1f, 3.0f});
    const Image8 shown = frame(3);
    // Hiding the bush gives the background at the same two pixels: the leaf must differ from it
    // and the bare texel must match it.
    bush.setActive(false);
    const Image8 behind = frame();
    const glm::ivec4 l = at(shown, leaf);
    EXPECT_GT(l.g, l.r + 40) << ::testing::PrintToString(l);
    EXPECT_GT(distance(l, at(behind, leaf)), 30);
    EXPECT_LE(distance(at(shown, bare), at(behind, bare)), 2);
    // In the wind its top sways with the engine's time.
    bush.getComponent<Foliage>()->swayAmount = 0.3f;
    const glm::ivec2 top = pixelOfWorld({-2.7f, 1.9f, 3.0f});
    const Image8 swaying = frame(), later = frame(20);
    int moved = 0;
    for (int y = top.y - 15; y <= top.y + 15; ++y)
        for (int x = top.x - 30; x <= top.x + 30; ++x)
            moved += distance(swaying.at(x, y), later.at(x, y)) > 30 ? 1 : 0;
    EXPECT_GT(moved, 20);
    bush.getComponent<Foliage>()->swayAmount = 0.0f;
    // Turned round, its back shows the disc on the other side of its centre.
    bush.setActive(true);
    bush.transform().localRotation = quatFromEulerDegrees({-90, 180, 0});
    const Image8 turned = frame();
    // The card is centred on x = -2.2, so the half turn carries the disc from -2.7 to -1.7, where
    // the unturned card had u = 0.75.
    const glm::ivec4 back = at(turned, pixelOfWorld({-1.7f, 1.1f, 3.0f}));
    EXPECT_GT(back.g, back.r + 40) << ::testing::PrintToString(back);
}

TEST_F(WorldLooks, TheEdgeFilterSmoothsEdgesAndKeepsFlatAreas) {
    loadSceneFile("render_test.json");
    const Image8 sharp = frame(3);
    // A second renderer beside the shell's own; it draws in the GL context that the fixture has
    // already opened.
    WorldRenderer smoothing(GlDialect::Core33, std::filesystem::path(MALLARD_ASSET_DIR) / "textures");
    ASSERT_TRUE(smoothing.valid());
    MeshLibrary meshes(std::filesystem::path(MALLARD_ASSET_DIR) / "models");
    RenderOptions filtered;
    filtered.smoothEdges = true;
    // The engine is not stepped between the two pictures, so they show the same moment and differ
    // only by the filter.
    smoothing.draw(RenderScene::gather(engine()), meshes, engine().service<MaterialLibrary>(), {1280, 720}, filtered);
    // Read before present, since a swap may leave the back buffer's contents undefined.
    const Image8 smooth = readFramebuffer({1280, 720});
    shell().present();
    writePng(smooth, ::testing::TempDir() + "render_test_smooth.png");
    EXPECT_EQ(smooth.at(640, 2), sharp.at(640, 2)); // open sky
    const glm::ivec2 box = pixelOfWorld({1.5f, 0.5f, 5.0f});
    EXPECT_EQ(at(smooth, box), at(sharp, box)); // the middle of a face
    // Across the box's outline some pixels now lie between the box's red and what is around it.
    int softened = 0;
    for (int y = box.y - 60; y <= box.y + 60; ++y)
        for (int x = box.x - 80; x <= box.x + 80; ++x)
            softened += distance(smooth.at(x, y), sharp.at(x, y)) > 20 ? 1 : 0;
    EXPECT_GT(softened, 30);
}

TEST_F(WorldLooks, EachGraphicsQualityDrawsTheEffectsItsTierAllows) {
    loadSceneFile("render_test.json");
    const glm::ivec2 underBall = pixelOfWorld({-0.5f, 0.0f, 6.0f}), besideBall = pixelOfWorld({-0.5f, 0.0f, 4.5f});
    const glm::ivec2 water = pixelOfWorld({-5.5f, -0.3f, 8.5f}), box = pixelOfWorld({1.5f, 0.5f, 5.0f});
    struct Seen {
        bool shadow;
        int waterPixelsMoved;
        Image8 picture;
    };
    // Chosen in the settings as the panel stores it, applied by the shell from the next frame on.
    auto drawAt = [&](GraphicsQuality quality) {
        GameSettings settings;
        settings.quality = quality;
        EXPECT_TRUE(settings.write(engine().service<SettingsStore>()));
        const Image8 image = frame(3), later = frame(20);
        int moved = 0;
        for (int y = water.y - 10; y <= water.y + 10; ++y)
            for (int x = water.x - 10; x <= water.x + 10; ++x)
                moved += distance(image.at(x, y), later.at(x, y)) > 4 ? 1 : 0;
        return Seen{brightness(at(image, underBall)) < brightness(at(image, besideBall)) * 4 / 5, moved, image};
    };
    const Seen low = drawAt(GraphicsQuality::Low);
    const Seen medium = drawAt(GraphicsQuality::Medium);
    const Seen high = drawAt(GraphicsQuality::High);
    writePng(low.picture, ::testing::TempDir() + "render_test_low.png");
    EXPECT_EQ(low.waterPixelsMoved, 0); // flat water under a still camera
    EXPECT_TRUE(isRed(at(low.picture, box)));
    for (const Seen* s : {&low, &medium, &high})
        EXPECT_TRUE(s->shadow); // discs even at Low
    for (const Seen* s : {&medium, &high})
        EXPECT_GT(s->waterPixelsMoved, 40);
    // High alone smooths the box's outline.
    int softened = 0;
    for (int y = box.y - 60; y <= box.y + 60; ++y)
        for (int x = box.x - 80; x <= box.x + 80; ++x)
            softened += distance(high.picture.at(x, y), medium.picture.at(x, y)) > 20 ? 1 : 0;
    EXPECT_GT(softened, 30);
    EXPECT_EQ(at(high.picture, box), at(medium.picture, box));
}

// The edge filter at a lowered resolution: the filtered world must land in the lowered picture that is then
// stretched over the window, not in the window itself.
class WorldLooksFilteredAndScaled : public WorldLooks {
protected:
    // Set in the constructor because GoogleTest calls SetUp after it, and the shell is to start
    // with these options. At scale 0.5 the world is drawn at 640 by 360 for a window of 1280 by
    // 720.
    WorldLooksFilteredAndScaled() {
        RenderOptions options;
        options.scale = 0.5f;
        options.smoothEdges = true;
        settings_.renderOverride = options;
    }
};

TEST_F(WorldLooksFilteredAndScaled, TheWorldFillsTheWindow) {
    loadSceneFile("render_test.json");
    const Image8 image = frame(3);
    // The probes stay in window pixels, because the lowered picture is stretched back to the
    // window's full size.
    EXPECT_TRUE(isRed(at(image, pixelOfWorld({1.5f, 0.5f, 5.0f}))));
    const Sky& sky = *find("Main Camera").getComponent<Sky>();
    // Left unstretched at OpenGL's lower left origin, a 640 by 360 picture would fill rows 360 to
    // 719 of the left half and miss all three points.
    for (const glm::ivec2 p : {glm::ivec2(640, 2), glm::ivec2(1200, 20), glm::ivec2(100, 300)}) {
        const glm::ivec4 expected(glm::round(sky.colorToward(directionOfPixel(p)) * 255.0f), 255);
        EXPECT_LE(distance(at(image, p), expected), 24) << p.x << "," << p.y; // coarser at half the resolution
    }
}

} // namespace
} // namespace mallard::test
