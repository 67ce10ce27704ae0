#include "ShellFixture.h"

#include "app/shell/DeviceMapping.h"
#include "app/shell/HelpOverlay.h"
#include "app/shell/SdlMixer.h"
#include "options/ControlHint.h"
#include "options/GameSettings.h"
#include "options/SettingsPanel.h"
#include "platform/audio/Mixer.h"
#include "platform/input/TouchInput.h"
#include "platform/render/OnScreenButton.h"
#include "platform/render/OnScreenJoystick.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

#include <SDL.h>
#include <cstdlib>
#include <set>

namespace mallard::test {
namespace {

// The order is that of the pad walk below, which compares it step by step; the keyboard test uses
// it as a set.
const std::vector<std::string> kPanelButtons{"MusicDown",  "MusicUp",  "EffectsUp", "EffectsDown",
                                             "Fullscreen", "Graphics", "FrameRate", "Back"};

// A bright yellow: {255, 210, 40} passes, while white fails on both its green and its blue.
bool isFocusRing(const glm::ivec4& c) {
    return c.r > 230 && c.g > 190 && c.g < 235 && c.b < 90;
}

// The shipped level selection with the settings gear on its canvas, driven through the shell's devices.
class ShellMenus : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A skip in the base SetUp() returns from that function alone, so without this line the
        // code below would use a shell that has no GL context.
        if (IsSkipped()) return;
        loadSceneFile("level_selector.json");
        engine().createObject("Settings").addComponent<SettingsPanel>().gearParent = find("LevelCanvas");
        frame(2);
    }
    void TearDown() override {
        if (pad_) SDL_JoystickDetachVirtual(padIndex_);
        ShellFixture::TearDown();
    }

    void attachPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        padIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(padIndex_, 0) << SDL_GetError();
        frame(); // the pad arrives and is opened
        pad_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(padIndex_));
        ASSERT_NE(pad_, nullptr);
    }
    // A press and a release of one pad button, a frame each.
    void tap(SDL_GameControllerButton button) {
        // The release needs a frame of its own; otherwise the next tap of the same button would
        // not be seen as a new press.
        SDL_JoystickSetVirtualButton(pad_, button, SDL_PRESSED);
        frame();
        SDL_JoystickSetVirtualButton(pad_, button, SDL_RELEASED);
        frame();
    }
    void tapKey(SDL_Keycode k) {
        key(k, true);
        frame();
        key(k, false);
        frame();
    }
    std::string focused() {
        Button* b = engine().service<UiService>().focusedButton(engine());
        return b ? b->gameObject().name : "";
    }
    SettingsPanel& panel() { return *engine().findFirstOfType<SettingsPanel>(); }
    SettingsStore& store() { return engine().service<SettingsStore>(); }

    SDL_Joystick* pad_ = nullptr;
    int padIndex_ = -1;
};

TEST_F(ShellMenus, AVirtualPadReachesAndPressesEveryButtonOfTheSettingsPanel) {
    attachPad();
    // From the first level button, right along the top row and up to the gear in the corner.
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "Level0");
    for (int i = 0; i < 6; ++i)
        tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(focused(), "SettingsGear");
    EXPECT_FALSE(engine().service<TouchInput>().button("Jump")); // in menus A is the UI's, not the duck's
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(panel().isOpen());

    // Down, then snaking right, down, left through the volume rows and the toggles' grid: every button once, each
    // pressed with A on the way (the two "+" would only hold 100%), Back last.
    const SDL_GameControllerButton path[] = {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                             SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                             SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                             SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
    const GameSettings before = GameSettings::read(store());
    std::vector<std::string> visited;
    for (SDL_GameControllerButton step : path) {
        tap(step);
        visited.push_back(focused());
        if (visited.size() == 2) keep(frame(), "settings_panel_pad_focus.png");
        if (visited.back() != "MusicUp" && visited.back() != "EffectsUp") tap(SDL_CONTROLLER_BUTTON_A);
    }
    EXPECT_EQ(visited, kPanelButtons);
    const GameSettings after = GameSettings::read(store());
    EXPECT_FALSE(panel().isOpen());
    EXPECT_EQ(after.musicVolume, before.musicVolume - GameSettings::kVolumeStep);
    EXPECT_EQ(after.effectsVolume, before.effectsVolume - GameSettings::kVolumeStep);
    EXPECT_NE(after.fullscreen, before.fullscreen);
    EXPECT_NE(after.quality, before.quality);
    EXPECT_NE(after.showFrameRate, before.showFrameRate);
}

TEST_F(ShellMenus, TheFocusedButtonHasARingAndTheKeyboardDrivesThePanel) {
    tapKey(SDLK_TAB);
    ASSERT_EQ(focused(), "Level0");
    const Image8 ringed = frame();
    // Three pixels to the left of the button's edge, outside its own picture, so a match comes
    // from the ring.
    const glm::ivec2 left = pixelIn(find("Level0"), {0.0f, 0.5f}) - glm::ivec2(3, 0);
    EXPECT_TRUE(isFocusRing(ringed.at(left.x, left.y)));
    tapKey(SDLK_RIGHT);
    EXPECT_EQ(focused(), "Level1");
    const Image8 moved = frame();
    EXPECT_FALSE(isFocusRing(moved.at(left.x, left.y)));

    // The bound ends the loop if Tab does not reach the gear; the check on isOpen() then fails.
    for (int i = 0; i < 30 && focused() != "SettingsGear"; ++i)
        tapKey(SDLK_TAB);
    tapKey(SDLK_RETURN);
    ASSERT_TRUE(panel().isOpen());
    std::set<std::string> reached;
    // Eight tabs for eight names: the sets can be equal only if no button comes up twice and none
    // is left out, whichever one has the focus first.
    for (int i = 0; i < 8; ++i) {
        tapKey(SDLK_TAB);
        reached.insert(focused());
    }
    EXPECT_EQ(reached, std::set<std::string>(kPanelButtons.begin(), kPanelButtons.end()));
    for (int i = 0; i < 10 && focused() != "FrameRate"; ++i)
        tapKey(SDLK_TAB);
    tapKey(SDLK_KP_ENTER);
    const Image8 shown = frame(40); // the meter needs half a second
    keep(shown, "settings_panel_frame_rate.png");
    EXPECT_TRUE(GameSettings::read(store()).showFrameRate);
}

TEST_F(ShellMenus, SettingsApplyAtOnceAndF11IsTheFullscreenSetting) {
    GameSettings chosen;
    chosen.musicVolume = 30;
    chosen.effectsVolume = 60;
    // Written straight to the store, not through the panel, so the shell has to notice the change
    // by itself within one frame.
    ASSERT_TRUE(chosen.write(store()));
    frame();
    // The volumes are read from SdlMixer, not the Mixer interface; the cast holds as long as the
    // shell registers that type. Settings count in percent, so 30 becomes 0.3.
    const auto& mixer = static_cast<const SdlMixer&>(engine().service<Mixer>());
    EXPECT_FLOAT_EQ(mixer.musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(mixer.effectsVolume(), 0.6f);
    tapKey(SDLK_F11);
    EXPECT_TRUE(GameSettings::read(store()).fullscreen);
    tapKey(SDLK_F11);
    EXPECT_FALSE(GameSettings::read(store()).fullscreen);
}

TEST_F(ShellMenus, PadBIsTheBackKeyInMenusAndLosingFocusPausesNothingHere) {
    attachPad();
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    frame();
    EXPECT_TRUE(engine().service<TouchInput>().keyDown(27));
    EXPECT_FALSE(engine().service<TouchInput>().button("Eating"));
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    frame(5);
    // A time scale of 1 after five frames without focus shows that the game was not paused.
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_FALSE(panel().isOpen());
}

// A control bar as a level shows it: an on-screen attack button with its hint above it.
class ShellControls : public ShellFixture {
protected:
    void addAttackButton() {
        SceneObject& canvas = engine().createObject("Controls");
        canvas.addComponent<Canvas>();
        SceneObject& attack = engine().createObject("Attack", &canvas);
        auto& rect = attack.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {1, 0};
        rect.position = {-150, 150};
        rect.size = {120, 120};
        attack.addComponent<Image>().sprite.name = "button_attack";
        attack.addComponent<OnScreenButton>().buttonName = "Fire1";
        SceneObject& hint = engine().createObject("AttackHint", &attack);
        auto& hintRect = hint.addComponent<RectTransform>();
        hintRect.anchorMin = hintRect.anchorMax = {0.5f, 1.0f};
        hintRect.position = {-40, 40};
        hintRect.size = {220, 50};
        hint.addComponent<Image>().color = {0.05f, 0.06f, 0.08f, 0.8f};
        auto& text = hint.addComponent<Text>();
        text.text = "Attack: J / X";
        text.fontSize = 26;
        text.color = {1, 1, 1, 1};
        text.alignment = "middleCenter";
        auto& h = hint.addComponent<ControlHint>();
        h.button = "Fire1";
        h.storeKey = "Hint.Attack";
        h.caption = "Attack";
        h.keys = "J";
        h.padKeys = "X";
    }
    void touch(Uint32 type, glm::vec2 canvasPoint) {
        const glm::vec2 p = glm::vec2(pixelOf(canvasPoint)) / glm::vec2(settings_.windowSize);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        e.tfinger.x = p.x;
        e.tfinger.y = p.y;
        SDL_PushEvent(&e);
    }
};

TEST_F(ShellControls, OnScreenControlsAreDrawnOnlyOnceATouchIsSeenTheirHintAlways) {
    loadSceneFile("shell_test.json");
    addAttackButton();
    const Image8 before = frame(2);
    SceneObject& attack = find("Attack");
    const glm::ivec2 centre = pixelIn(attack, {0.5f, 0.5f});
    const glm::ivec4 untouched = before.at(centre.x, centre.y);
    // The object is active although nothing is drawn, so the drawing is what waits for a touch.
    EXPECT_TRUE(attack.activeInHierarchy());
    // 5% in from the left, clear of the centred text, so the probe hits the backdrop: 0.05, 0.06
    // and 0.08 of 255 are about 13, 15 and 20. Its alpha of 0.8 lets some of the scene through,
    // hence the wide margin.
    const glm::ivec2 hintCentre = pixelIn(find("AttackHint"), {0.05f, 0.5f});
    EXPECT_LT(distance(before.at(hintCentre.x, hintCentre.y), {13, 15, 20, 255}), 60); // the hint's backdrop
    keep(before, "control_hint.png");

    touch(SDL_FINGERDOWN, {10, 700}); // a touch elsewhere
    touch(SDL_FINGERUP, {10, 700});
    // The finger is already up again, so having seen a touch is enough.
    const Image8 after = frame(2);
    EXPECT_GT(distance(after.at(centre.x, centre.y), untouched), 30); // the button is drawn now

    key(SDLK_j, true);
    frame();
    key(SDLK_j, false);
    frame();
    EXPECT_FALSE(find("AttackHint").getComponent<ControlHint>()->shown());
    // The use of the control is stored, so it outlasts the hint object.
    EXPECT_EQ(engine().service<SettingsStore>().getInt("Hint.Attack"), 1);
}

TEST_F(ShellControls, AHintNamesTheKeysOfTheDeviceLastUsedAndOnlyTheMeaningOnATouchScreen) {
    loadSceneFile("shell_test.json");
    ControlHint::device = ControlHint::Device::Touch;
    addAttackButton();
    const Text& words = *find("AttackHint").getComponent<Text>();
    frame();
    EXPECT_EQ(words.text, "Attack"); // nothing used yet: no keys a touch screen lacks
    key(SDLK_w, true);
    frame();
    key(SDLK_w, false);
    EXPECT_EQ(words.text, "Attack: J");
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
    SDL_PushEvent(&pad);
    frame();
    EXPECT_EQ(words.text, "Attack: X");
    touch(SDL_FINGERDOWN, {10, 700});
    touch(SDL_FINGERUP, {10, 700});
    frame();
    EXPECT_EQ(words.text, "Attack");
}

TEST_F(ShellControls, APanelsFirstChoiceHasTheFocusAtOnceSoEnterPressesIt) {
    loadSceneFile("main_scene.json"); // a fresh player: the tutorial's first page
    frame(2);
    auto focusedName = [&] {
        Button* b = engine().service<UiService>().focusedButton(engine());
        return b ? b->gameObject().name : std::string();
    };
    ASSERT_TRUE(find("TutorialPage0").activeInHierarchy());
    EXPECT_EQ(focusedName(), "TutorialNext0"); // no Tab needed
    key(SDLK_RETURN, true);
    frame();
    key(SDLK_RETURN, false);
    frame(2);
    EXPECT_TRUE(find("TutorialPage1").activeInHierarchy());
    EXPECT_EQ(focusedName(), "TutorialNext1"); // the next page's button, at once again
}

TEST_F(ShellControls, LowerGraphicsQualityDrawsTheSameWorldAtAFractionOfTheResolution) {
    loadSceneFile("shell_test.json");
    auto redPixels = [](const Image8& image) {
        int count = 0;
        for (int y = 0; y < image.size.y; y += 2)
            for (int x = 0; x < image.size.x; x += 2)
                count += isRed(image.at(x, y)) ? 1 : 0;
        return count;
    };
    const int sharp = redPixels(frame(2));
    // Without a visible box both counts would be 0 and the comparison below would pass.
    ASSERT_GT(sharp, 1000);
    GameSettings low;
    low.quality = GraphicsQuality::Low;
    ASSERT_TRUE(low.write(engine().service<SettingsStore>()));
    const Image8 coarse = frame(2);
    // The count covers the captured size, so the low-resolution world must have been scaled up to
    // fill the window: at half size unscaled it would be about a quarter.
    EXPECT_NEAR(redPixels(coarse), sharp, sharp / 10); // the box, where it was, with softer edges
    const glm::ivec2 sky = pixelOf({640, 600});
    EXPECT_TRUE(isSky(coarse.at(sky.x, sky.y)));
}

TEST(HelpOverlay, ListsEveryKeyAndPadButtonTheGameAnswers) {
    const std::string text = HelpOverlay::text();
    for (const KeyBinding& b : keyBindings())
        EXPECT_NE(text.find(SDL_GetKeyName(b.key)), std::string::npos) << b.button;
    for (const PadBinding& b : padBindings())
        EXPECT_NE(text.find(std::string(SDL_GameControllerGetStringForButton(b.pad)) + ": " +
                            std::string(actionName(b.button))),
                  std::string::npos);
    // In a player's words, never the touch controls' own names.
    for (const char* internal : {"Fire1", "Fire2", "FlyUPButton", "FlyDownButton", "Eating"})
        EXPECT_EQ(text.find(internal), std::string::npos) << internal;
    for (const char* needed : {"J: attack", "K: special attack", "R: climb", "F: dive", "Escape: back", "N: next level",
                               "F11", "H or F1", "Tab", "Enter presses", "a presses, b: back", "back: back"})
        EXPECT_NE(text.find(needed), std::string::npos) << needed;
}

} // namespace
} // namespace mallard::test
