#include "ShellFixture.h"

#include "app/shell/NoticeLine.h"

#include "platform/adsdk/AdScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/HostileDisk.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <stb_image.h>

namespace mallard::test {
namespace {

using ShellScreenshot = ShellFixture;

TEST_F(ShellScreenshot, TheTestSceneShowsSkyBoxBarButtonAndText) {
    loadSceneFile("shell_test.json");
    const Image8 image = frame(3);
    ASSERT_EQ(image.size, glm::ivec2(1280, 720));

    EXPECT_TRUE(isSky(image.at(200, 200))) << ::testing::PrintToString(image.at(200, 200));
    EXPECT_TRUE(isSky(image.at(1100, 250)));
    EXPECT_TRUE(isRed(image.at(640, 360))) << ::testing::PrintToString(image.at(640, 360));

    // The bar is half filled: green over its left half, its dark background over the right half.
    const SceneObject& bar = find("Health Bar");
    // The fractions are of the bar's own rectangle: 0.25 and 0.75 are the middles of its two
    // halves, as far as possible from the edge of the fill.
    const glm::ivec2 filled = pixelIn(bar, {0.25f, 0.5f}), empty = pixelIn(bar, {0.75f, 0.5f});
    EXPECT_LE(distance(image.at(filled.x, filled.y), {26, 204, 51, 255}), 3);
    EXPECT_LE(distance(image.at(empty.x, empty.y), {38, 38, 38, 255}), 3);

    const SceneObject& button = find("Play Button");
    // Only 5% in from the left edge, so the probe meets the plain face and not the white letters.
    const glm::ivec2 face = pixelIn(button, {0.05f, 0.5f});
    EXPECT_LE(distance(image.at(face.x, face.y), {51, 102, 230, 255}), 3);
    // Texts are there: white letters on the button, dark ones on the sky.
    EXPECT_GT(countIn(image, find("Label"), [](glm::ivec4 c) { return c.r > 240 && c.g > 240; }), 100);
    // The three channels must average below 40, far darker than the sky behind the title.
    EXPECT_GT(countIn(image, find("Title"), [](glm::ivec4 c) { return c.r + c.g + c.b < 120; }), 300);
}

TEST_F(ShellScreenshot, WithNoCameraEnabledOnlyTheClearColourAndTheUiShow) {
    loadSceneFile("shell_test.json");
    find("Main Camera").setActive(false);
    const Image8 image = frame(2);
    // These two pixels are sky and red box when the camera is on, so exact black at both means
    // that no part of the world was drawn.
    EXPECT_EQ(image.at(200, 200), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(image.at(640, 360), glm::ivec4(0, 0, 0, 255));
    const glm::ivec2 face = pixelIn(find("Play Button"), {0.05f, 0.5f});
    EXPECT_LE(distance(image.at(face.x, face.y), {51, 102, 230, 255}), 3);
}

TEST_F(ShellScreenshot, ASharedMaterialsTextureChangeShowsOnEveryUser) {
    loadSceneFile("shell_test.json");
    auto& materials = engine().service<MaterialLibrary>();
    // A white colour leaves the texture's own colours to decide what the probes see.
    materials.add({.name = "Feathers", .color = glm::vec4(1.0f), .mainTexture = "duck_brown"});
    find("Red Box").getComponent<MeshRenderer>()->material = MaterialAsset{"Feathers"};
    find("Ground").getComponent<MeshRenderer>()->material = MaterialAsset{"Feathers"};
    const Image8 brown = frame(2);
    // Neither renderer is touched between the two pictures: both name the material, so this one
    // change in the library has to reach them both.
    ASSERT_TRUE(materials.setMainTexture(MaterialAsset{"Feathers"}, "duck_white"));
    const Image8 white = frame(1);
    const glm::ivec2 box{640, 360}, ground{640, 650};
    for (const glm::ivec2 p : {box, ground}) {
        const glm::ivec4 before = brown.at(p.x, p.y), after = white.at(p.x, p.y);
        // Brown has clearly more red than blue. The white texture must then raise the blue of the
        // same pixel, which keeps the place and surface equal between the two readings.
        EXPECT_GT(before.r, before.b + 20) << "brown at " << p.x << "," << p.y;
        EXPECT_GT(after.b, before.b + 40) << "white at " << p.x << "," << p.y;
    }
}

TEST_F(ShellScreenshot, PressedButtonsDarkenAndAReleaseOverThemClicks) {
    loadSceneFile("shell_test.json");
    SceneObject& button = find("Play Button");
    const glm::ivec2 face = pixelIn(button, {0.05f, 0.5f});
    const UiRect rect = UiLayout::rectOf(button, shell().canvasSize());
    // The mouse takes canvas coordinates, as rectOf gives them, while the colours are read at
    // window pixels.
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    frame();
    mouse(true, centre);
    const Image8 held = frame();
    // The face's blue rests at 230; held down it must lie between 150 and 200, darker but still
    // plainly lit.
    EXPECT_LT(held.at(face.x, face.y).b, 200);
    EXPECT_GT(held.at(face.x, face.y).b, 150);
    mouse(false, centre);
    const Image8 released = frame();
    EXPECT_LE(distance(released.at(face.x, face.y), {51, 102, 230, 255}), 3);
}

TEST_F(ShellScreenshot, TheUiScalesWithTheWindow) {
    // The fixture's shell already exists with the default size, so it is taken down and set up
    // again to pick up the new one.
    settings_.windowSize = {640, 360};
    TearDown();
    SetUp();
    loadSceneFile("shell_test.json");
    const Image8 image = frame(2);
    ASSERT_EQ(image.size, glm::ivec2(640, 360));
    // The canvas keeps its size in a window half as large, so two canvas units make one window
    // pixel.
    EXPECT_EQ(shell().canvasSize(), glm::vec2(1280, 720));
    // The bar starts 40 canvas pixels from the left: 20 window pixels at half size.
    EXPECT_LE(distance(image.at(30, 30), {26, 204, 51, 255}), 3);
    EXPECT_TRUE(isRed(image.at(320, 180)));
}

TEST_F(ShellScreenshot, AdvertPlaceholdersShowWhereTheSdkSaysAndTheCloseButtonCloses) {
    loadSceneFile("shell_test.json");
    auto& ads = engine().service<AdScreen>();
    ads.addBanner({.network = "main", .unitId = "top", .size = AdSize::smartBanner(), .position = AdPosition::Top});
    ads.addBanner(
        {.network = "main", .unitId = "rect", .size = AdSize::mediumRectangle(), .position = AdPosition::TopLeft});
    Image8 image = frame();
    EXPECT_LE(distance(image.at(1200, 5), {41, 41, 46, 255}), 3) << ::testing::PrintToString(image.at(1200, 5));
    // Ten pixels inside the lower right corner of the 300 by 250 rectangle; the next probe is just
    // outside it on both axes.
    EXPECT_LE(distance(image.at(290, 240), {41, 41, 46, 255}), 3);
    EXPECT_TRUE(isSky(image.at(320, 260))); // below the 250-high rectangle

    int closed = 0;
    ads.openFullScreen({.network = "main", .kind = AdKind::Interstitial, .unitId = "full"}, [&] { ++closed; });
    image = frame();
    EXPECT_EQ(image.at(640, 600), glm::ivec4(20, 20, 26, 255));
    mouse(true, {640, 360}); // away from the close button: the advert takes the press, nothing happens
    mouse(false, {640, 360});
    frame();
    EXPECT_EQ(closed, 0);
    // Canvas y runs upward, so this is 48 units in from the right and top edges; in the image, row
    // 0 is the top.
    mouse(true, {1280 - 48, 720 - 48});
    mouse(false, {1280 - 48, 720 - 48});
    image = frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.fullScreen());
    EXPECT_TRUE(isRed(image.at(640, 360)));
}

TEST_F(ShellScreenshot, SpritesKeepTheirTransparencyAndGroupsFadeWhatIsUnderThem) {
    loadSceneFile("shell_test.json");
    SceneObject& knob = engine().createObject("Knob", &find("HUD"));
    auto& rect = knob.addComponent<RectTransform>(); // 200x200, 110 above the canvas centre: over the sky
    rect.position = {0, 110};
    rect.size = {200, 200};
    auto& image = knob.addComponent<Image>();
    image.sprite = SpriteAsset{"joystick_knob"};
    image.color = {1, 0, 0, 1};
    find("Play Button").addComponent<CanvasGroup>().alpha = 0.5f;
    const Image8 shot = frame(2);

    // At 85% opacity the red tint gives 217 and the sky 15% of its red, about 102, which makes
    // 232. Green and blue come from the sky alone: 0.15 x 180 = 27 and 0.15 x 253 = 38. The corner
    // probe falls on a fully transparent part of the sprite.
    const glm::ivec2 middle = pixelIn(knob, {0.5f, 0.5f}), corner = pixelIn(knob, {0.03f, 0.97f});
    // The knob is 85% opaque white, tinted red, over the sky.
    EXPECT_LE(distance(shot.at(middle.x, middle.y), {232, 27, 38, 255}), 6)
        << ::testing::PrintToString(shot.at(middle.x, middle.y));
    EXPECT_TRUE(isSky(shot.at(corner.x, corner.y)));
    // Half the button's blue over the ground behind it.
    const glm::ivec2 face = pixelIn(find("Play Button"), {0.05f, 0.5f});
    // At half opacity the button gives 115 of its 230 blue and 51 of its 102 green, and what lies
    // behind adds the rest. Green above 102 is more than the opaque button shows, so the
    // background must come through.
    const glm::ivec4 c = shot.at(face.x, face.y);
    EXPECT_GT(c.b, 120);
    EXPECT_LT(c.b, 200);
    EXPECT_GT(c.g, 102);
}

TEST_F(ShellScreenshot, ParticlesAreDrawn) {
    loadSceneFile("shell_test.json");
    // An emitter at the camera, tipped to spray straight ahead into the view.
    SceneObject& emitter = engine().createObject("Sparks", &find("Main Camera"));
    emitter.transform().localRotation = quatFromEulerDegrees({90, 0, 0});
    auto& fx = emitter.addComponent<ParticleSystem>();
    fx.startSize = 0.6f;
    fx.emissionRate = 60.0f;
    // A narrow cone keeps the particles near the middle of the view, inside the 120 by 120 pixel
    // square counted below.
    fx.coneAngle = 2.0f;
    fx.startColor = {1.0f, 1.0f, 0.0f};
    const Image8 image = frame(20);
    // Tells an emitter that made nothing apart from particles that exist but are not drawn.
    ASSERT_GT(fx.particleCount(), 10);
    int yellow = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 580; x < 700; ++x) {
            const glm::ivec4 c = image.at(x, y);
            // The red box lacks the green and the sky has too much blue, so neither counts as
            // yellow.
            yellow += c.r > 150 && c.g > 150 && c.b < 100 ? 1 : 0;
        }
    EXPECT_GT(yellow, 50);
}

TEST_F(ShellScreenshot, HelpOverlayTogglesWithH) {
    loadSceneFile("shell_test.json");
    key(SDLK_h, true);
    key(SDLK_h, false);
    const Image8 shown = frame();
    keep(shown, "keys_overlay.png");
    EXPECT_TRUE(shell().helpShown());
    EXPECT_LT(shown.at(640, 360).r, 60); // the dark panel covers the box
    key(SDLK_F1, true);
    const Image8 hidden = frame();
    EXPECT_FALSE(shell().helpShown());
    EXPECT_TRUE(isRed(hidden.at(640, 360)));
}

TEST_F(ShellScreenshot, ALineAcrossTheTopSaysSoWhileProgressCannotBeSaved) {
    loadSceneFile("shell_test.json");
    const glm::vec2 canvas = shell().canvasSize();
    // Far to the right and halfway down the line's height, where the strip shows its background
    // and no letters.
    const glm::ivec2 strip = pixelOf({canvas.x * 0.95f, canvas.y - NoticeLine::kHeight * 0.5f});
    const glm::ivec4 noticeRed(115, 20, 20, 255);
    const Image8 durable = frame();
    EXPECT_GT(distance(durable.at(strip.x, strip.y), noticeRed), 30);

    SettingsStore& store = engine().service<SettingsStore>();
    {
        // Writes fail only while this object lives. The picture below is taken after its block has
        // ended, so the notice has to stay until a write succeeds, not merely while the disk is
        // full.
        NoRoomToWrite full;
        ASSERT_FALSE(store.setInt("Level", 1));
    }
    const Image8 unsaved = frame();
    EXPECT_LE(distance(unsaved.at(strip.x, strip.y), noticeRed), 3);
    int letters = 0;
    // Canvas y runs upward and image rows downward, so the canvas top gives the first row and the
    // line's lower edge the last.
    for (int y = pixelOf({0, canvas.y}).y; y < pixelOf({0, canvas.y - NoticeLine::kHeight}).y; ++y)
        for (int x = 0; x < 600; ++x)
            letters += unsaved.at(x, y).g > 200 ? 1 : 0;
    EXPECT_GT(letters, 300) << "the line of text is drawn";

    ASSERT_TRUE(store.setInt("Level", 1)); // room again: written, and the line goes
    const Image8 saved = frame();
    EXPECT_EQ(saved.at(strip.x, strip.y), durable.at(strip.x, strip.y));
}

TEST(ShellProgram, ScreenshotOfFrameNIsWrittenAndTheProgramExits) {
    useOffscreenGl();
    const TempFolder files;
    RunOptions options;
    options.frames = 4;
    options.screenshotPath = (files / "shot.png").string();
    options.settingsPath = (files / "settings.db").string();
    LogCapture log;
    const int code = runWindowed(options);
    // The exit code alone does not excuse the run: without this message in the log, a code of 2
    // fails the assertion below.
    if (code == 2 && log.contains("no window with OpenGL 3.3 core or OpenGL ES 3.0 can be opened here"))
        GTEST_SKIP() << "no GL context can be created here";
    ASSERT_EQ(code, 0);
    int w = 0, h = 0, n = 0;
    // Four channels are asked for whatever the file holds. A null result means that no readable
    // picture was written, and w and h would then mean nothing.
    unsigned char* pixels = stbi_load(options.screenshotPath.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    stbi_image_free(pixels);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}

} // namespace
} // namespace mallard::test
