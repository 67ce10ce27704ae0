/*
 * Pushes synthetic keys, pad input, touches, clicks and window events through SDL and checks what
 * the running shell makes of them. A test queues events, calls frame() to have the shell take them
 * in, then reads the state. touch() and own() are two separate input services fed from the same
 * keys, and some tests check both. An edge such as buttonDown() holds for one frame, so the number
 * of frame() calls between checks matters.
 */
#include "ShellFixture.h"

#include "platform/input/EngineInput.h"
#include "platform/input/TouchInput.h"
#include "platform/render/OnScreenButton.h"
#include "platform/render/OnScreenJoystick.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace mallard::test {
namespace {

// Counts clicks of a button bound to it.
class ClickCounter : public Component {
    MALLARD_COMPONENT(ClickCounter)
public:
    int32_t clicks = 0;
    void Clicked() { ++clicks; }
};
// Registers Clicked under the name by which addListener() looks it up.
MALLARD_DEFINE_COMPONENT(ClickCounter, {.methods = {method<&ClickCounter::Clicked>("Clicked")}});

class ShellInput : public ShellFixture {
protected:
    TouchInput& touch() { return engine().service<TouchInput>(); }
    EngineInput& own() { return engine().service<EngineInput>(); }

    // A canvas with a stick at the bottom left (200 wide, centred at 200,200) and a Jump button at the bottom right.
    void addControls() {
        SceneObject& canvas = engine().createObject("Controls");
        canvas.addComponent<Canvas>();
        SceneObject& stick = engine().createObject("Stick", &canvas);
        auto& rect = stick.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.position = {200, 200};
        rect.size = {200, 200};
        stick_ = &stick.addComponent<OnScreenJoystick>();
        SceneObject& jump = engine().createObject("JumpButton", &canvas);
        auto& jumpRect = jump.addComponent<RectTransform>();
        // Anchored to the right edge: the minus sign puts it 150 in from there, so it follows the
        // canvas width.
        jumpRect.anchorMin = jumpRect.anchorMax = {1, 0};
        jumpRect.position = {-150, 150};
        jumpRect.size = {120, 120};
        jump.addComponent<OnScreenButton>().buttonName = "Jump";
    }

    // SDL gives touch positions as fractions of the window, so the pixel is divided by the window
    // size. The id tells fingers apart, and the same id must be used from press to lift.
    void finger(Uint32 type, SDL_FingerID id, glm::vec2 canvasPoint) {
        const glm::vec2 window(settings_.windowSize);
        const glm::vec2 p = glm::vec2(pixelOf(canvasPoint)) / window;
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x;
        e.tfinger.y = p.y;
        SDL_PushEvent(&e);
    }

    OnScreenJoystick* stick_ = nullptr;
};

TEST_F(ShellInput, AHeldKeyGivesTheAxisOnBothDevices) {
    key(SDLK_d, true);
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 1.0f);
    EXPECT_EQ(own().axis("Horizontal"), 1.0f);
    key(SDLK_UP, true);
    key(SDLK_a, true); // d and a together cancel out
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 0.0f);
    EXPECT_EQ(touch().axis("Vertical"), 1.0f);
    key(SDLK_d, false);
    key(SDLK_a, false);
    key(SDLK_UP, false);
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 0.0f);
    EXPECT_EQ(touch().axis("Vertical"), 0.0f);
}

TEST_F(ShellInput, KeysGiveTheNamedButtonsAndPressedCountsOnOneFrameOnly) {
    const struct {
        SDL_Keycode key;
        const char* button;
    } cases[] = {{SDLK_SPACE, "Jump"},    {SDLK_e, "Eating"},        {SDLK_j, "Fire1"},      {SDLK_k, "Fire2"},
                 {SDLK_r, "FlyUPButton"}, {SDLK_f, "FlyDownButton"}, {SDLK_LSHIFT, "Sprint"}};
    // The first frame sees the press, the second the hold. Each key is released at the end so that
    // the next case starts with nothing down.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        key(c.key, true);
        frame();
        EXPECT_TRUE(touch().button(c.button));
        EXPECT_TRUE(touch().buttonDown(c.button));
        frame();
        EXPECT_TRUE(touch().button(c.button));
        EXPECT_FALSE(touch().buttonDown(c.button));
        key(c.key, false);
        frame();
        EXPECT_FALSE(touch().button(c.button));
    }
    EXPECT_FALSE(own().button("Fire1")); // the engine's input has only Jump
}

TEST_F(ShellInput, ATapBetweenFramesIsHeldForOneFrameAndBackAndNAreKeyCodes) {
    key(SDLK_SPACE, true);
    // Press and release are both queued before the frame runs, so the shell sees them in one step;
    // the tap must not cancel itself out.
    key(SDLK_SPACE, false);
    key(SDLK_ESCAPE, true);
    key(SDLK_n, true);
    frame();
    EXPECT_TRUE(touch().buttonDown("Jump"));
    EXPECT_TRUE(own().buttonDown("Jump"));
    // 27 and 110 are the values of SDLK_ESCAPE and SDLK_n.
    EXPECT_TRUE(touch().keyDown(27));
    EXPECT_TRUE(own().keyDown(110));
    frame();
    EXPECT_FALSE(touch().button("Jump"));
    // Escape was not released, so it is still held but no longer newly pressed.
    EXPECT_TRUE(touch().key(27));
    EXPECT_FALSE(touch().keyDown(27));
}

TEST_F(ShellInput, AVirtualGamePadGivesStickAxesAndFaceButtonsDuringPlay) {
    addControls(); // the stick is shown: the pad is the duck's
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    frame(); // the pad arrives and is opened
    // This lookup finds joysticks that are already open, so it needs the frame above. The test
    // does not own the handle and closes nothing; it just detaches the device.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed up
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
    frame();
    EXPECT_FLOAT_EQ(touch().axis("Horizontal"), 1.0f);
    // SDL's stick y grows downward, so the sign is turned round. -32768 is one beyond the positive
    // limit of 32767, and the axis must still come out as 1.
    EXPECT_FLOAT_EQ(touch().axis("Vertical"), 1.0f);
    EXPECT_TRUE(touch().buttonDown("Jump"));
    EXPECT_TRUE(touch().keyDown(27));
    // 3000 of 32767 is about 0.09 of the full travel.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000); // inside the dead zone
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 0.0f);
    EXPECT_FALSE(touch().button("Jump"));
    SDL_JoystickDetachVirtual(index);
}

TEST_F(ShellInput, ATouchOnTheOnScreenStickGivesTheAxesUntilItLifts) {
    addControls();
    frame();
    finger(SDL_FINGERDOWN, 7, {300, 200}); // the stick's right edge
    frame();
    // The stick reaches 100 units, half its width: (300 - 200) / 100 = 1. The margin leaves room
    // for finger() rounding to whole pixels.
    EXPECT_NEAR(touch().axis("Horizontal"), 1.0f, 0.02f);
    EXPECT_NEAR(touch().axis("Vertical"), 0.0f, 0.02f);
    finger(SDL_FINGERMOTION, 7, {200, 150}); // halfway down
    frame();
    EXPECT_NEAR(touch().axis("Horizontal"), 0.0f, 0.02f);
    // (150 - 200) / 100 = -0.5.
    EXPECT_NEAR(touch().axis("Vertical"), -0.5f, 0.02f);
    finger(SDL_FINGERMOTION, 7, {700, 200}); // far outside: still the stick's, at full reach
    frame();
    // 500 units out would be 5; the value is clamped to 1.
    EXPECT_NEAR(touch().axis("Horizontal"), 1.0f, 0.02f);
    finger(SDL_FINGERUP, 7, {700, 200});
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick_->isHeld());
}

TEST_F(ShellInput, AHiddenStickGivesNoInputAndASecondFingerPressesAButton) {
    addControls();
    frame();
    finger(SDL_FINGERDOWN, 1, {300, 200});
    SceneObject& jump = find("JumpButton");
    const UiRect jumpRect = UiLayout::rectOf(jump, shell().canvasSize());
    // Both fingers land before one frame, so the shell must follow them by id.
    finger(SDL_FINGERDOWN, 2, (jumpRect.min + jumpRect.max) * 0.5f);
    frame();
    EXPECT_GT(touch().axis("Horizontal"), 0.9f);
    EXPECT_TRUE(touch().buttonDown("Jump"));

    stick_->gameObject().setActive(false);
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 0.0f);
    // Hiding the stick drops finger 1 and leaves finger 2 on its button.
    EXPECT_TRUE(touch().button("Jump"));
    stick_->gameObject().setActive(true); // shown again: the old touch does not come back
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 0.0f);
    finger(SDL_FINGERDOWN, 3, {200, 300}); // a new touch at the top edge does
    frame();
    EXPECT_NEAR(touch().axis("Vertical"), 1.0f, 0.02f);

    // Touching where a hidden stick was gives nothing.
    stick_->gameObject().setActive(false);
    // Finger 4 lands on the very point that gave full right at the start of this test.
    finger(SDL_FINGERUP, 3, {200, 300});
    finger(SDL_FINGERDOWN, 4, {300, 200});
    frame();
    EXPECT_EQ(touch().axis("Horizontal"), 0.0f);
    EXPECT_EQ(touch().axis("Vertical"), 0.0f);
}

TEST_F(ShellInput, AClickReachesTheTopmostButtonsListeners) {
    loadSceneFile("shell_test.json");
    SceneObject& button = find("Play Button");
    auto& counter = button.addComponent<ClickCounter>();
    ASSERT_TRUE(button.getComponent<Button>()->addListener(counter, "Clicked"));
    const UiRect rect = UiLayout::rectOf(button, shell().canvasSize());
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    frame();
    mouse(true, centre);
    frame();
    EXPECT_EQ(counter.clicks, 0); // a click is a press and a release on the same button
    mouse(false, centre);
    frame();
    EXPECT_EQ(counter.clicks, 1);
    // Press and release arrive in one frame here, and the button must still compare where each of
    // them happened.
    mouse(true, centre);
    mouse(false, {10, 10}); // let go elsewhere: no click
    frame();
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ShellInput, LosingFocusMutesWithoutPausingAndClosingTheWindowQuits) {
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    frame();
    const double before = engine().time().time;
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frame(10);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_FALSE(engine().service<Application>().isFocused());
    // Ten steps of 1/60 s move game time by about 0.167 s; a paused game would show 0.
    EXPECT_NEAR(engine().time().time - before, 10.0 / 60.0, 1e-4); // the game ran on
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    EXPECT_TRUE(engine().service<Application>().isFocused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // step() answers false once a quit has come in; frame() would count that as a failure, so
    // step() is called directly.
    EXPECT_FALSE(shell().step(1.0f / 60.0f));
}

} // namespace
} // namespace mallard::test
