#include "ShellFixture.h"

#include "platform/ui/UiLayout.h"

namespace mallard::test {
namespace {

using FrontEndScreens = ShellFixture;

bool isLogoGold(const glm::ivec4& c) {
    return c.r > 200 && c.g > 130 && c.b < 100;
}
bool isPlayGreen(const glm::ivec4& c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}
int area(const SceneObject& uiObject, glm::vec2 canvasSize) {
    const UiRect r = UiLayout::rectOf(uiObject, canvasSize);
    return static_cast<int>((r.max.x - r.min.x) * (r.max.y - r.min.y));
}

TEST_F(FrontEndScreens, AfterTheBootWaitTheMenuShowsTheLogoAtTheTopAndThePlayButtonBelowIt) {
    loadSceneFile("main_menu.json");
    const Image8 image = frame(9 * 60 + 6); // the main canvas comes at 9 s
    SceneObject& menu = find("MainCanvas"); // found only once it is active
    SceneObject* logoObject = menu.findDescendant("Logo");
    SceneObject* playObject = menu.findDescendant("PlayButton");
    ASSERT_TRUE(logoObject && playObject);
    const SceneObject &logo = *logoObject, &play = *playObject;

    // Where the layout puts them: the logo centred under the top banner, the play button centred below it.
    const glm::ivec2 logoCentre = pixelIn(logo, {0.5f, 0.5f}), playCentre = pixelIn(play, {0.5f, 0.5f});
    EXPECT_NEAR(logoCentre.x, 640, 2);
    EXPECT_NEAR(logoCentre.y, 66 + 105, 2);
    EXPECT_NEAR(playCentre.x, 640, 2);
    EXPECT_NEAR(playCentre.y, 360 + 10, 2);
    // And what is drawn there: the logo's gold letters, the play button's green face.
    EXPECT_GT(countIn(image, logo, isLogoGold), area(logo, shell().canvasSize()) / 10);
    EXPECT_GT(countIn(image, play, isPlayGreen), area(play, shell().canvasSize()) / 3);
    // Nothing of either shows in the sky beside them.
    EXPECT_FALSE(isLogoGold(image.at(150, 170)));
    EXPECT_FALSE(isPlayGreen(image.at(400, 370)));
}

} // namespace
} // namespace mallard::test
