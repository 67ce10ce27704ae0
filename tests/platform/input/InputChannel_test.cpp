/*
 * Feeds scripted buttons, axes and keys through the input services and checks what the touch
 * controls and the engine's own input report. State set on the script is read after the next step,
 * and comparing frames is what tells a fresh press from a held one. Changes can be made directly,
 * from a callback before each frame, or put on a timeline in seconds, at 60 frames per second.
 */
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "support/World.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::World;
using Device = ScriptedInputBackend::Device;

namespace {

struct InputWorld : World {
    std::shared_ptr<ScriptedInputBackend> script = std::make_shared<ScriptedInputBackend>();
    InputWorld() { addInputServices(engine(), script); }
    TouchInput& touch() { return engine().service<TouchInput>(); }
    EngineInput& own() { return engine().service<EngineInput>(); }
};

// Reads the touch controls in its per-frame step, as the game's movers do.
class ButtonWatcher : public Component {
    MALLARD_COMPONENT(ButtonWatcher)
    std::vector<std::string> seen;
    // buttonDown has to be asked first, because button is true on the first held frame too and
    // would hide it. std::to_string prints six decimals, hence entries such as down/0.000000.
    void update() override {
        const TouchInput& touch = engine().service<TouchInput>();
        seen.push_back(std::string(touch.buttonDown("Jump") ? "down"
                                   : touch.button("Jump")   ? "held"
                                                            : "up") +
                       "/" + std::to_string(touch.axis("Horizontal")));
    }
};
MALLARD_DEFINE_COMPONENT(ButtonWatcher, {});

TEST(TouchInput, FixtureFeedsScriptedInputPerFrame) {
    InputWorld world;
    ButtonWatcher& watcher = world.add<ButtonWatcher>("watcher");
    // Frame numbers start at 1, so four steps give up on 1, down on 2, held on 3 and up again on
    // 4.
    world.beforeEachFrame([&](int64_t frame) {
        world.script->setButton("Jump", frame >= 2 && frame <= 3);
        world.script->setAxis("Horizontal", frame == 3 ? 1.0f : 0.0f);
    });
    world.step(4);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"up/0.000000", "down/0.000000", "held/1.000000", "up/0.000000"}));
}

TEST(TouchInput, PressedThisFrameIsTrueOnTheFirstHeldFrameOnlyWhileHeldStaysTrue) {
    InputWorld w;
    w.script->setButton("Fire1", true);
    w.script->setKey(keys::kEscape, true);
    w.step();
    EXPECT_TRUE(w.touch().buttonDown("Fire1"));
    EXPECT_TRUE(w.touch().button("Fire1"));
    EXPECT_TRUE(w.touch().keyDown(keys::kEscape));
    for (int frame = 0; frame < 3; ++frame) {
        w.step();
        EXPECT_FALSE(w.touch().buttonDown("Fire1"));
        EXPECT_TRUE(w.touch().button("Fire1"));
        EXPECT_FALSE(w.touch().keyDown(keys::kEscape));
        EXPECT_TRUE(w.touch().key(keys::kEscape));
    }
    // A released frame in between is what lets the next press count as new.
    w.script->setButton("Fire1", false);
    w.step();
    EXPECT_FALSE(w.touch().button("Fire1"));
    EXPECT_FALSE(w.touch().buttonDown("Fire1"));
    w.script->setButton("Fire1", true); // a second press counts again
    w.step();
    EXPECT_TRUE(w.touch().buttonDown("Fire1"));
}

TEST(TouchInput, NamesNothingReportsReadAsReleasedAndZero) {
    InputWorld w;
    w.step();
    EXPECT_EQ(w.touch().axis("Horizontal"), 0.0f);
    EXPECT_FALSE(w.touch().button("FlyUPButton"));
    EXPECT_FALSE(w.touch().buttonDown("AnyNameASceneUses"));
    EXPECT_FALSE(w.touch().key(keys::kN));
}

TEST(InputServices, TouchControlsAndTheEnginesOwnInputAreSeparateButShareKeys) {
    InputWorld w;
    w.script->setAxis("Horizontal", 0.5f);
    w.script->setButton("Jump", true);
    // Without a device the script sets the touch controls; Device::Engine picks the other side.
    // Keys take no device and reach both.
    w.script->setAxis("Vertical", -1.0f, Device::Engine);
    w.script->setKey(keys::kN, true);
    w.step();
    EXPECT_EQ(w.touch().axis("Horizontal"), 0.5f);
    EXPECT_EQ(w.own().axis("Horizontal"), 0.0f); // zero on a bare touch screen
    EXPECT_TRUE(w.touch().button("Jump"));
    EXPECT_FALSE(w.own().button("Jump"));
    EXPECT_EQ(w.own().axis("Vertical"), -1.0f);
    EXPECT_EQ(w.touch().axis("Vertical"), 0.0f);
    EXPECT_TRUE(w.touch().keyDown(keys::kN));
    EXPECT_TRUE(w.own().keyDown(keys::kN));
}

TEST(ScriptedInputBackend, TimelineChangesTakeEffectOnTheFrameTheirTimeIsReached) {
    InputWorld w; // 60 frames per second: frame f runs at f/60 s
    // A hold from 0.5 to 1.0 s presses on frame 30 and releases on frame 60, so the button is down
    // for 30 frames, 30 to 59.
    w.script->scheduleHold(0.5, 1.0, "Jump");
    w.script->scheduleAxis(0.25, "Vertical", 1.0f);
    w.script->scheduleKey(0.5, keys::kEscape, true);
    std::vector<int64_t> jumpDown, escapeDown;
    // Zero can mean not seen yet, because the first frame read here is 1.
    int64_t firstVertical = 0, lastJump = 0;
    for (int i = 0; i < 90; ++i) {
        w.step();
        const int64_t f = w.engine().time().frameCount;
        if (w.touch().buttonDown("Jump")) jumpDown.push_back(f);
        if (w.own().keyDown(keys::kEscape)) escapeDown.push_back(f);
        if (w.touch().button("Jump")) lastJump = f;
        if (!firstVertical && w.touch().axis("Vertical") == 1.0f) firstVertical = f;
    }
    EXPECT_EQ(firstVertical, 15);
    EXPECT_EQ(jumpDown, std::vector<int64_t>{30});
    EXPECT_EQ(lastJump, 59); // released at 1.0 s, frame 60
    EXPECT_EQ(escapeDown, std::vector<int64_t>{30});
}

// For equal times the last change scheduled wins, so the timeline must keep their order.
TEST(ScriptedInputBackend, ChangesAtOneTimeApplyInTheOrderTheyWereScheduled) {
    InputWorld w;
    w.script->scheduleButton(0.1, "Eating", true);
    w.script->scheduleButton(0.1, "Eating", false);
    w.script->scheduleAxis(0.1, "Horizontal", 1.0f);
    w.script->scheduleAxis(0.1, "Horizontal", -0.25f);
    w.stepUntil(0.2);
    EXPECT_FALSE(w.touch().button("Eating"));
    EXPECT_EQ(w.touch().axis("Horizontal"), -0.25f);
}

TEST(ScriptedInputBackend, ReleaseAllLetsGoOfEverything) {
    InputWorld w;
    // One touch button, one axis on the other device and one key, so releaseAll has to clear both
    // devices and the keys.
    w.script->setButton("Fire2", true);
    w.script->setAxis("Horizontal", 1.0f, Device::Engine);
    w.script->setKey(keys::kN, true);
    w.step();
    w.script->releaseAll();
    w.step();
    EXPECT_FALSE(w.touch().button("Fire2"));
    EXPECT_EQ(w.own().axis("Horizontal"), 0.0f);
    EXPECT_FALSE(w.own().key(keys::kN));
}

} // namespace
