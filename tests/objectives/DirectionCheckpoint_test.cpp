#include "ObjectiveScene.h"
#include "level_flow/GameManager.h"
#include "objectives/DirectionCheckpoint.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::ObjectiveScene;

namespace {

// A checkpoint in the content of a level, with a marker for its next one, an item to switch on and one to switch
// off, the eating sound and the drinking canvas.
struct CheckpointSetup {
    bool animated = false;
    bool eating = false;
    bool drinking = false;
    bool next = true;
    bool button = false;
    // The joystick as the duck walks in; shown, the action must hide it itself.
    bool joystickShown = false;
};

class CheckpointScene : public ObjectiveScene {
public:
    explicit CheckpointScene(int32_t level = 3) : ObjectiveScene(level) {
        marker = &item("NextMarker");
        onItem = &item("Food");
        offItem = &item("Bowl");
        offItem->setActive(true);
        bothItem = &item("Basket");
        bothItem->setActive(true);
        SceneObject& canvasObject = engine().createObject("PlayerCanvas");
        canvasObject.setActive(false);
        playerCanvas = &canvasObject.addComponent<Canvas>();
        SceneObject& bar = engine().createObject("Bar", &canvasObject);
        tint = &engine().createObject("Fill", &bar).addComponent<Image>();
    }

    DirectionCheckpoint& checkpoint(const CheckpointSetup& setup, const glm::vec3& offset = {4.0f, 0.0f, 0.0f},
                                    std::string name = "Checkpoint") {
        auto& made = zone<DirectionCheckpoint>(std::move(name), offset);
        made.Eating = setup.eating;
        made.Drinking = setup.drinking;
        if (setup.next) made.NextParticle = marker;
        made.OnObject = onItem;
        made.OnItems = {onItem, bothItem};
        made.OffItems = {offItem, bothItem};
        made.GM = &manager();
        if (setup.animated) made.ActionAnim = {setup.drinking ? "Drink" : setup.eating ? "Eat" : "Act"};
        if (setup.button) made.ActionButton = &actionButton();
        made.PlayerCanvas = playerCanvas;
        made.EatSound = {"eat"};
        return made;
    }

    int sounds() { return static_cast<int>(audio().oneShots("eat").size()); }
    bool joystickShown() { return manager().Joystick->activeSelf(); }
    // An item on both lists ends switched off: the off list comes second.
    bool itemsSwitched() { return onItem->activeSelf() && !offItem->activeSelf() && !bothItem->activeSelf(); }
    void resetItems() {
        onItem->setActive(false);
        offItem->setActive(true);
        bothItem->setActive(true);
    }
    bool won() { return !manager().MainCamera->gameObject().activeSelf(); }

    SceneObject* marker = nullptr;
    SceneObject* onItem = nullptr;
    SceneObject* offItem = nullptr;
    SceneObject* bothItem = nullptr;
    Canvas* playerCanvas = nullptr;
    Image* tint = nullptr;
};

// What has happened by one moment after the action, over the frame that reaches it: the joystick shown again (it
// is hidden after each moment), the items switched (they are put back after each moment), the checkpoint still
// there, and the eating sounds so far.
struct Moment {
    bool shown;
    bool switched;
    bool present;
    int sounds;
};

// The four flags after the setup are checked once, right after the duck has entered. The five
// moments are then checked in order of time, each against what has changed since the previous
// look.
struct TimingRow {
    const char* name;
    CheckpointSetup setup;
    bool markerShown;
    bool won;
    bool goalFlag;
    bool canvas;
    Moment now, at06, at1, at2, at25;
};

// Written out from the timing table of the game's design, with an item to switch and the eating sound set. Each
// moment is {joystick shown, items switched, checkpoint present, sounds so far}.
// clang-format off
const TimingRow kTimings[] = {
    // name               setup                                                 marker won   flag   canvas
    //  now, 0.6 s, 1 s
    //  2 s, 2.5 s
    {"PlainNext",         {.next = true},                                       true,  false, false, false,
     {true,  false, false, 1}, {false, false, false, 1}, {false, false, false, 1},
     {false, false, false, 1}, {false, false, false, 1}},
    {"PlainEatingNext",   {.eating = true, .next = true},                       true,  false, false, false,
     {true,  false, false, 0}, {false, false, false, 0}, {false, false, false, 0},
     {false, false, false, 0}, {false, false, false, 0}},
    {"PlainLast",         {.next = false},                                      false, true,  false, false,
     {false, false, true,  0}, {false, false, true,  0}, {false, false, false, 0},
     {false, false, false, 0}, {false, false, false, 0}},
    {"EatingNext",        {.animated = true, .eating = true, .next = true, .joystickShown = true},
                                                                                true,  false, false, false,
     {false, false, true,  1}, {false, false, true,  1}, {false, false, true,  1},
     {false, true,  false, 1}, {true,  false, false, 1}},
    {"EatingLast",        {.animated = true, .eating = true, .next = false},    false, true,  true,  false,
     {false, true,  true,  1}, {false, false, true,  1}, {false, false, false, 1},
     {false, false, false, 1}, {false, false, false, 1}},
    {"DrinkingNext",      {.animated = true, .drinking = true, .next = true},   true,  false, false, true,
     {true,  false, false, 1}, {false, false, false, 1}, {false, false, false, 1},
     {true,  false, false, 1}, {false, false, false, 1}},
    {"DrinkingLast",      {.animated = true, .drinking = true, .next = false},  false, true,  true,  true,
     {false, true,  true,  1}, {false, true,  true,  1}, {false, false, false, 1},
     {false, false, false, 1}, {false, false, false, 1}},
    {"EatingDrinkingNext", {.animated = true, .eating = true, .drinking = true, .next = true}, true, false, false, true,
     {false, false, true,  1}, {false, true,  true,  1}, {false, false, true,  1},
     {true,  true,  false, 1}, {true,  false, false, 1}},
    {"EatingDrinkingLast", {.animated = true, .eating = true, .drinking = true, .next = false}, false, true, true, true,
     {false, true,  true,  1}, {false, true,  true,  1}, {false, false, false, 1},
     {false, false, false, 1}, {false, false, false, 1}},
    {"ActionNext",        {.animated = true, .next = true},                     true,  false, false, false,
     {true,  true,  false, 2}, {false, false, false, 2}, {false, false, false, 2},
     {true,  false, false, 2}, {false, false, false, 2}},
    {"ActionLast",        {.animated = true, .next = false},                    false, true,  true,  false,
     {false, true,  true,  1}, {false, false, true,  1}, {false, false, false, 1},
     {false, false, false, 1}, {false, false, false, 1}},
};
// clang-format on

void PrintTo(const TimingRow& row, std::ostream* os) {
    *os << row.name;
}

// The reference turns false once the checkpoint is gone, so presence can be tested without
// touching a removed object. The last two lines clear the traces for the next look: in
// "EatingNext" the items count as switched at 2 s but not at 2.5 s, although nothing has switched
// them back except this function.
void expectMoment(CheckpointScene& scene, const Ref<DirectionCheckpoint>& checkpoint, const Moment& expected,
                  const std::string& when) {
    EXPECT_EQ(scene.joystickShown(), expected.shown) << when;
    EXPECT_EQ(scene.itemsSwitched(), expected.switched) << when;
    EXPECT_EQ(!!checkpoint, expected.present) << when;
    EXPECT_EQ(scene.sounds(), expected.sounds) << when;
    scene.manager().Joystick->setActive(false);
    scene.resetItems();
}

class CheckpointTimingTest : public ::testing::TestWithParam<TimingRow> {};

TEST_P(CheckpointTimingTest, EachStepComesAtItsMoment) {
    const TimingRow& row = GetParam();
    CheckpointScene scene;
    Ref<DirectionCheckpoint> checkpoint = &scene.checkpoint(row.setup);
    scene.startPlay();
    // Mostly hidden before the duck comes, so that every showing of the joystick is seen.
    scene.manager().Joystick->setActive(row.setup.joystickShown);
    scene.walkInto(checkpoint->gameObject());
    const double start = scene.now();

    EXPECT_EQ(scene.marker->activeSelf(), row.markerShown);
    EXPECT_EQ(scene.won(), row.won);
    EXPECT_EQ(DirectionCheckpoint::success_cond, row.goalFlag);
    EXPECT_EQ(scene.playerCanvas->gameObject().activeSelf(), row.canvas);
    if (row.canvas) {
        EXPECT_EQ(scene.tint->color, (UiColor{.r = 0.0f, .g = 0.0f, .b = 1.0f, .a = 1.0f}));
    }
    if (row.setup.animated) {
        const std::string clip = row.setup.drinking ? "Drink" : row.setup.eating ? "Eat" : "Act";
        auto* clips = scene.model().getComponent<ClipPlayer>();
        EXPECT_TRUE(clips->isPlaying(clip));
        EXPECT_EQ(clips->state(clip)->layer, 2);
    }
    expectMoment(scene, checkpoint, row.now, "at once");
    Moment previous = row.now;
    const std::pair<double, const Moment*> later[] = {
        {0.6, &row.at06}, {1.0, &row.at1}, {2.0, &row.at2}, {2.5, &row.at25}};
    for (const auto& [seconds, expected] : later) {
        const std::string at = std::to_string(seconds) + " s";
        scene.stepUntil(start + seconds - scene.dt());
        expectMoment(scene, checkpoint, {false, false, previous.present, previous.sounds}, "a frame before " + at);
        scene.step();
        expectMoment(scene, checkpoint, *expected, "at " + at);
        previous = *expected;
    }
    EXPECT_TRUE(scene.log().errors().empty()) << ::testing::PrintToString(scene.log().errors());
}

// The row's name becomes part of the test's name, so names in the table must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, CheckpointTimingTest, ::testing::ValuesIn(kTimings),
                         [](const ::testing::TestParamInfo<TimingRow>& row) { return std::string(row.param.name); });

// Run with and without a button, because entry takes a different path in each: one would act at
// once, the other would show the button. The long wait afterwards also catches effects that would
// come only after a delay.
TEST(CheckpointEntryTest, AnAllyWalkingInChangesNothing) {
    for (const bool button : {false, true}) {
        CheckpointScene scene;
        Ref<DirectionCheckpoint> checkpoint = &scene.checkpoint({.animated = true, .next = true, .button = button});
        scene.startPlay();
        scene.allyWalkInto(checkpoint->gameObject());
        scene.step(150);
        EXPECT_TRUE(checkpoint) << "button " << button;
        EXPECT_FALSE(checkpoint->Player);
        EXPECT_FALSE(scene.marker->activeSelf());
        EXPECT_FALSE(scene.actionButton().gameObject().activeSelf());
        EXPECT_TRUE(scene.joystickShown());
        EXPECT_EQ(scene.sounds(), 0);
    }
}

// With a button the duck must press it while inside; leaving hides the button and takes the action off it.
TEST(CheckpointEntryTest, WithAButtonTheActionWaitsForAPressInside) {
    CheckpointScene scene;
    Ref<DirectionCheckpoint> checkpoint = &scene.checkpoint({.next = true, .button = true});
    scene.startPlay();
    scene.walkInto(checkpoint->gameObject());
    EXPECT_TRUE(scene.actionButton().gameObject().activeSelf());
    // Entry records who came in and which model was showing. An ally's entry leaves Player empty,
    // as the test above checks.
    EXPECT_EQ(checkpoint->Player, scene.manager().Player);
    EXPECT_EQ(checkpoint->mainModel.get(), &scene.model());
    // Waiting inside is not enough; the marker stays hidden until the press.
    scene.step(60);
    EXPECT_FALSE(scene.marker->activeSelf());

    scene.walkOut();
    EXPECT_FALSE(scene.actionButton().gameObject().activeSelf());
    // Hiding the button alone would leave the action attached, and a later press meant for another
    // checkpoint would run it too. The second entry then has to attach it afresh.
    EXPECT_EQ(scene.actionButton().listenerCount(), 0);
    scene.walkInto(checkpoint->gameObject());
    scene.click("ActionButton");
    EXPECT_TRUE(scene.marker->activeSelf());
    EXPECT_FALSE(scene.actionButton().gameObject().activeSelf());
    EXPECT_FALSE(checkpoint);
}

// Removed at once by its own action, the first checkpoint sends no exit; the press at the second runs only that one.
TEST(CheckpointEntryTest, ACheckpointRemovedWithTheDuckInsideDoesNotActOnTheNextPress) {
    CheckpointScene scene;
    auto& first = scene.checkpoint({.next = true, .button = true}, {4.0f, 0.0f, 0.0f}, "First");
    SceneObject& secondMarker = scene.item("SecondMarker");
    auto& second = scene.checkpoint({.next = true, .button = true}, {-4.0f, 0.0f, 0.0f}, "Second");
    // Replaces the shared marker, so that the two actions leave different traces.
    second.NextParticle = &secondMarker;
    scene.startPlay();
    scene.walkInto(first.gameObject());
    // The action removes the first checkpoint, so the reference "first" must not be used after
    // this press.
    scene.click("ActionButton");
    ASSERT_TRUE(scene.marker->activeSelf());
    ASSERT_EQ(scene.sounds(), 1);
    // Switched off again so that a second run of the first action would show. It would also push
    // the sound count past 2, one for each checkpoint.
    scene.marker->setActive(false);

    scene.walkInto(second.gameObject());
    scene.click("ActionButton");
    EXPECT_TRUE(secondMarker.activeSelf());
    EXPECT_FALSE(scene.marker->activeSelf());
    EXPECT_EQ(scene.sounds(), 2);
    EXPECT_TRUE(scene.log().errors().empty()) << ::testing::PrintToString(scene.log().errors());
}

// In level 4 an animated intermediate checkpoint that is no eating spot stays; its delayed steps all run and it can
// be used again once the duck has left and come back.
TEST(CheckpointEntryTest, InLevelFourAnAnimatedIntermediateCheckpointCanBeUsedAgain) {
    for (const bool drinking : {false, true}) {
        CheckpointScene scene(4);
        Ref<DirectionCheckpoint> checkpoint =
            &scene.checkpoint({.animated = true, .drinking = drinking, .next = true, .button = true});
        scene.startPlay();
        for (int use = 1; use <= 2; ++use) {
            const std::string label = std::string(drinking ? "drinking" : "acting") + ", use " + std::to_string(use);
            scene.walkInto(checkpoint->gameObject());
            scene.resetItems();
            // The press is handled before the frame's clock moves on: its delays count from this reading.
            const double start = scene.now();
            scene.click("ActionButton");
            ASSERT_TRUE(checkpoint) << label;
            EXPECT_FALSE(scene.joystickShown()) << label; // no zero-delay showing
            EXPECT_EQ(scene.sounds(), use * (drinking ? 1 : 2)) << label;
            EXPECT_EQ(scene.itemsSwitched(), !drinking) << label;
            scene.resetItems();
            scene.stepUntil(start + 0.6);
            EXPECT_EQ(scene.itemsSwitched(), drinking) << label;
            scene.stepUntil(start + 2.0 - scene.dt());
            EXPECT_FALSE(scene.joystickShown()) << label;
            scene.step();
            EXPECT_TRUE(scene.joystickShown()) << label;
            ASSERT_TRUE(checkpoint) << label; // walked into again next
            scene.walkOut();
        }
    }
}

TEST(CheckpointEntryTest, InLevelFourAnEatingSpotGoesAsEverywhere) {
    CheckpointScene scene(4);
    Ref<DirectionCheckpoint> checkpoint = &scene.checkpoint({.animated = true, .eating = true, .next = true});
    scene.startPlay();
    scene.walkInto(checkpoint->gameObject());
    // There is no button here, so the action has already run on entry. At 2 s the items switch and
    // the checkpoint goes in the same frame, where the drinking and acting ones in this level
    // stay.
    const double start = scene.now();
    scene.stepUntil(start + 2.0 - scene.dt());
    EXPECT_TRUE(checkpoint);
    scene.step();
    EXPECT_FALSE(checkpoint);
    EXPECT_TRUE(scene.itemsSwitched());
}

// Either way the action plays on the duck's model: the animator of the model the duck showed when it came in, or the
// clip player of the model its creature controller drives when the action runs.
TEST(CheckpointActionTest, TheActionPlaysOnTheModelItsModeNames) {
    for (const bool animator : {false, true}) {
        CheckpointScene scene;
        auto& checkpoint = scene.checkpoint({.animated = true, .next = true, .button = true});
        checkpoint.b_Animator = animator;
        scene.startPlay();
        scene.walkInto(checkpoint.gameObject());
        // The model changes between entry and press, which separates the two modes: the animator
        // mode keeps the model seen at entry, the clip mode asks the controller at the press. The
        // fixture gives this child the same actions, so either model could play them.
        SceneObject& young = scene.manager().Player->child(3);
        young.setActive(true);
        scene.manager().Player->getComponent<CreatureInputController>()->mainModel = &young;
        scene.click("ActionButton");
        // Requests to both players on a model are added up, so a play sent to the wrong component
        // or sent twice is noticed as well.
        const auto plays = [](SceneObject& model) {
            return model.getComponent<ClipPlayer>()->requests().count(AnimRequestKind::Play, "Act") +
                   model.getComponent<Animator>()->requests().count(AnimRequestKind::Play, "Act");
        };
        EXPECT_EQ(plays(scene.model()), animator ? 1 : 0) << "animator " << animator;
        EXPECT_EQ(plays(young), animator ? 0 : 1) << "animator " << animator;
        if (animator) {
            EXPECT_EQ(scene.model().getComponent<Animator>()->currentState(), "Act");
        } else {
            EXPECT_TRUE(young.getComponent<ClipPlayer>()->isPlaying("Act"));
            EXPECT_EQ(young.getComponent<ClipPlayer>()->state("Act")->layer, 2);
        }
    }
}

TEST(CheckpointActionTest, StartingClearsTheGoalFlag) {
    CheckpointScene scene;
    scene.checkpoint({.next = true, .button = true});
    // The flag belongs to the class, not to one checkpoint, so it outlives a scene. Unless
    // starting cleared it, a win in one test would still be set in the next.
    DirectionCheckpoint::success_cond = true;
    scene.step();
    EXPECT_FALSE(DirectionCheckpoint::success_cond);
}

// The optional parts may all be missing; what an action needs and lacks is said, and the rest goes on.
TEST(CheckpointActionTest, ADuckWithoutSoundOrModelIsReportedAndTheChainGoesOn) {
    CheckpointScene scene;
    auto& checkpoint = scene.checkpoint({.animated = true, .next = true});
    // The empty entry comes first, so the real item is switched on only if the loop carries on
    // past it.
    checkpoint.OnItems = {{}, scene.onItem};
    SceneObject& player = *scene.manager().Player;
    // With no model on the controller the clip has nothing to play on, yet the marker and the
    // items must still change.
    player.getComponent<CreatureInputController>()->mainModel = {};
    scene.startPlay();
    scene.walkInto(checkpoint.gameObject());
    EXPECT_TRUE(scene.marker->activeSelf());
    EXPECT_TRUE(scene.itemsSwitched());
    // The whole list is compared, so the order counts: the missing player is reported before the
    // empty item. The path contains Level3 because the scene was made with its default level.
    EXPECT_EQ(scene.log().errors(),
              (std::vector<std::string>{
                  "DirectionCheckpoint on \"Levels/Level3/Checkpoint\": the duck's model has no ClipPlayer to play "
                  "\"Act\"",
                  "DirectionCheckpoint on \"Levels/Level3/Checkpoint\": OnItems holds an entry that is not a live "
                  "object"}));
}

} // namespace
