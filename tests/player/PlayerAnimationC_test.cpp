/*
 * Checks which animations PlayerAnimationC asks of the duck's model, in clip mode through
 * cross-fades and in animator mode through bools. AnimatedDuck builds the scene and steps it once
 * so that everything has started; frame() then sets the inputs and steps again, and fades() and
 * boolsSet() return that frame's requests in the order made. Two tables compare whole request
 * lists, and the other tests cover kept values, time scale zero, run speed, the death clip and
 * missing references.
 */
#include "DuckWorld.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerController.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace mallard;
using mallard::test::DuckWorld;

namespace {

using Bools = std::vector<std::pair<std::string, bool>>;
using Fades = std::vector<std::string>;

// The duck on the floor or in the air, its model carrying both a clip player and an animator, and a
// PlayerController whose Swim the test sets.
struct AnimatedDuck : DuckWorld {
    // The airborne duck is placed at y = 50 and no floor is made, so it stays ungrounded. The
    // member initialisers below create the components; this body then fills them in before the
    // first step starts them.
    explicit AnimatedDuck(bool animatorMode, bool grounded = true)
        : duck(grounded ? standing("Duck") : body("Duck", "Player", {0, 50, 0})), model(modelOf(duck)) {
        clips.clips = {{"idle"}, {"walk"}, {"run"}, {"eat"}, {"die"}};
        bools.parameters = {"run", "walk", "swiming"};
        animation.b_Animator = animatorMode;
        animation.mainModel = &model;
        animation.idle = {"idle"};
        animation.walk = {"walk"};
        animation.run = {"run"};
        animation.jump = {"eat"};
        animation.die = {"die"};
        // Cleared so that no controller from an earlier test is left here; the step then starts
        // water, which becomes the Instance.
        PlayerController::Instance = {};
        step();
    }

    // Sets the inputs, steps one frame and returns what that frame asked of the model.
    void frame(float vertical, bool sprint, bool swim) {
        input().setAxis("Vertical", vertical);
        creature.sprint = sprint;
        // The check lets frame() run in a world whose controller is gone; swim is then ignored.
        if (PlayerController::Instance) PlayerController::Instance->Swim = swim;
        step();
    }
    Bools boolsSet() {
        Bools set;
        // Keeps repeated writes and their order: a fast, sprinting frame on land returns "run"
        // twice, first false and then true. Values are stored as numbers, so nonzero means true.
        for (const AnimRequest& r : bools.requests().entries())
            if (r.frame == engine().time().frameCount && r.kind == AnimRequestKind::SetBool)
                set.emplace_back(r.name, r.value != 0.0f);
        return set;
    }
    Fades fades() {
        Fades asked;
        for (const AnimRequest& r : clips.requests().entries())
            if (r.frame == engine().time().frameCount && r.kind == AnimRequestKind::CrossFade) asked.push_back(r.name);
        return asked;
    }

    // Members are initialised in this order, so duck and model must come before the components
    // that are created on them.
    CharacterController& duck;
    SceneObject& model;
    ClipPlayer& clips = model.addComponent<ClipPlayer>();
    Animator& bools = model.addComponent<Animator>();
    CreatureInputController& creature = *duck.getComponent<CreatureInputController>();
    PlayerAnimationC& animation = duck.gameObject().addComponent<PlayerAnimationC>();
    PlayerController& water = object("Water").addComponent<PlayerController>();
};

struct Row {
    float vertical;
    bool sprint;
    bool swim;
    bool grounded;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "v " << row.vertical << " sprint " << row.sprint << " swim " << row.swim << " grounded "
               << row.grounded;
}

struct Asked {
    Fades fades;
    Bools bools;
};

// What one frame of the row asks of a fresh duck's model.
Asked ask(bool animatorMode, const Row& row) {
    // A new duck for each row keeps the fades and bools of one row from influencing the next.
    AnimatedDuck w(animatorMode, row.grounded);
    w.frame(row.vertical, row.sprint, row.swim);
    return {w.fades(), w.boolsSet()};
}

// Each list opens with a fade to "run", made even in the air; on the ground one more follows.
// Between 0.01 and 0.9 that is "walk", above 0.9 it is "run" with sprint and "walk" without, and
// the other grounded rows show "idle". So 0.5 with sprint gives run, walk.
TEST(PlayerAnimationCTest, ClipModeFadesToRunThenToTheClipOfTheFirstMatchingRow) {
    struct Case {
        Row row;
        Fades fades;
    };
    const std::vector<Case> cases = {
        {{0.5f, false, false, true}, {"run", "walk"}},
        {{0.5f, true, false, true}, {"run", "walk"}},  // sprint below 0.9 walks
        {{0.5f, false, true, true}, {"run", "walk"}},  // the water changes nothing in clip mode
        {{1.0f, true, false, true}, {"run", "run"}},   // fast and sprinting
        {{1.0f, false, false, true}, {"run", "walk"}}, // fast without sprint
        {{0.9f, true, false, true}, {"run", "idle"}},  // exactly 0.9 is neither slow nor fast
        {{0.01f, false, false, true}, {"run", "idle"}},
        {{0.0f, false, false, true}, {"run", "idle"}},
        {{0.0f, false, true, true}, {"run", "idle"}},
        {{-0.5f, false, false, true}, {"run", "idle"}}, // backwards shows idle
        {{0.5f, false, false, false}, {"run"}},         // in the air only the reset
        {{1.0f, true, true, false}, {"run"}},
    };
    for (const Case& c : cases) {
        const Asked asked = ask(false, c.row);
        EXPECT_EQ(asked.fades, c.fades) << c.row;
        EXPECT_TRUE(asked.bools.empty()) << c.row;
    }
}

// Each list begins with "run" set to false, and the last write to a name decides its final value.
// At 1.0 with sprint on land, "run" goes false, then true; in the water the second write is false
// and "swiming" becomes true. In the air the first reset is the whole list.
TEST(PlayerAnimationCTest, AnimatorModeSetsTheBoolsOfTheFirstMatchingRowInOrder) {
    struct Case {
        Row row;
        Bools set;
    };
    const std::vector<Case> cases = {
        {{0.5f, false, false, true}, {{"run", false}, {"walk", true}, {"swiming", false}}},
        {{0.5f, true, false, true}, {{"run", false}, {"walk", true}, {"swiming", false}}},
        {{0.5f, false, true, true}, {{"run", false}, {"walk", false}, {"swiming", true}}},
        {{1.0f, true, false, true}, {{"run", false}, {"walk", false}, {"run", true}, {"swiming", false}}},
        {{1.0f, true, true, true}, {{"run", false}, {"walk", false}, {"run", false}, {"swiming", true}}},
        {{1.0f, false, false, true}, {{"run", false}, {"swiming", false}, {"walk", true}}},
        {{1.0f, false, true, true}, {{"run", false}, {"walk", false}, {"swiming", true}}},
        {{-0.5f, false, false, true}, {{"run", false}, {"swiming", false}, {"walk", true}}},
        {{-0.5f, false, true, true}, {{"run", false}, {"swiming", true}}},
        // Standing: on land only "walk" is cleared, in the water only "swiming".
        {{0.0f, false, false, true}, {{"run", false}, {"walk", false}}},
        {{0.0f, false, true, true}, {{"run", false}, {"swiming", false}}},
        {{0.9f, true, false, true}, {{"run", false}, {"walk", false}}},
        {{0.9f, true, true, true}, {{"run", false}, {"swiming", false}}},
        // -0.01f lies just above -0.01 in double precision: standing, not backwards.
        {{-0.01f, false, false, true}, {{"run", false}, {"walk", false}}},
        {{-0.0101f, false, false, true}, {{"run", false}, {"swiming", false}, {"walk", true}}},
        {{1.0f, true, false, false}, {{"run", false}}},
        {{-0.5f, false, true, false}, {{"run", false}}},
    };
    for (const Case& c : cases) {
        const Asked asked = ask(true, c.row);
        EXPECT_EQ(asked.bools, c.set) << c.row;
        EXPECT_TRUE(asked.fades.empty()) << c.row;
    }
}

// One duck lives through all the frames here, because a bool that a row does not write keeps what
// an earlier frame gave it. Standing on land writes "run" and "walk", so "swiming" stays true from
// the swim before.
TEST(PlayerAnimationCTest, BoolsARowLeavesOutKeepTheirValues) {
    AnimatedDuck w(true);
    w.frame(0.5f, false, true); // swimming slowly: "swiming" true
    w.frame(0.0f, false, false);
    EXPECT_TRUE(w.bools.getBool("swiming")) << "standing on land leaves it";
    w.frame(0.5f, false, false); // walking: "walk" true
    w.frame(0.0f, false, true);
    EXPECT_TRUE(w.bools.getBool("walk")) << "standing in the water leaves it";
    EXPECT_FALSE(w.bools.getBool("swiming"));
}

TEST(PlayerAnimationCTest, AtTimeScaleZeroNothingIsAsked) {
    for (const bool animatorMode : {false, true}) {
        AnimatedDuck w(animatorMode);
        w.frame(1.0f, true, false);
        w.engine().setTimeScale(0.0f);
        // At normal time scale these inputs ask for fades or bools in either mode, so empty lists
        // show the effect of the zero scale.
        w.frame(0.5f, false, true);
        EXPECT_TRUE(w.fades().empty()) << animatorMode;
        EXPECT_TRUE(w.boolsSet().empty()) << animatorMode;
        if (animatorMode) {
            EXPECT_TRUE(w.bools.getBool("run")) << "the model keeps its animation";
        }
    }
}

TEST(PlayerAnimationCTest, StartSetsTheRunSpeedInEitherMode) {
    for (const bool animatorMode : {false, true}) {
        // AnimatedDuck is not used: its constructor already steps, and the run speed has to be set
        // before the component starts.
        DuckWorld w;
        SceneObject& model = DuckWorld::modelOf(w.standing("Duck"));
        auto& clips = model.addComponent<ClipPlayer>();
        clips.clips = {{"run"}};
        auto& bools = model.addComponent<Animator>();
        auto& animation = w.engine().findObject("Duck")->addComponent<PlayerAnimationC>();
        animation.b_Animator = animatorMode;
        animation.mainModel = &model;
        animation.run = {"run"};
        animation.runMaxAnimationSpeed = 1.25f;
        w.step();
        // Animator mode changes the speed of the whole animator, clip mode just that of the run
        // clip's state. Each branch also checks that the other player is untouched.
        if (animatorMode) {
            EXPECT_FLOAT_EQ(bools.speed(), 1.25f);
            EXPECT_EQ(clips.requests().count(AnimRequestKind::SetSpeed), 0);
        } else {
            EXPECT_FLOAT_EQ(clips.state("run")->speed, 1.25f);
            EXPECT_FLOAT_EQ(bools.speed(), 1.0f);
        }
    }
}

TEST(PlayerAnimationCTest, WithMainModelUnsetItAnimatesItsOwnObject) {
    DuckWorld w;
    CharacterController& duck = w.standing("Duck");
    auto& clips = duck.gameObject().addComponent<ClipPlayer>();
    clips.clips = {{"idle"}, {"run"}};
    auto& animation = duck.gameObject().addComponent<PlayerAnimationC>();
    animation.idle = {"idle"};
    animation.run = {"run"};
    w.object("Water").addComponent<PlayerController>();
    w.step();
    EXPECT_EQ(animation.mainModel.get(), &duck.gameObject());
    // The last request is the one to check, because the frame fades to "run" first and then, with
    // no input, to "idle".
    EXPECT_EQ(clips.requests().last(AnimRequestKind::CrossFade)->name, "idle");
}

TEST(PlayerAnimationCTest, AnimPlayLogsAndPlaysTheDeathClipInEitherMode) {
    for (const bool animatorMode : {false, true}) {
        AnimatedDuck w(animatorMode);
        // Called directly, with no step afterwards: the log line and the clip show at once, even
        // in animator mode.
        w.animation.AnimPlay();
        EXPECT_EQ(w.log().count("kjas"), 1);
        EXPECT_TRUE(w.clips.isPlaying("die")) << animatorMode;
    }
}

TEST(PlayerAnimationCTest, WithoutTheWaterControllerTheDuckCountsAsOnLandAndItSaysSoOnce) {
    AnimatedDuck w(true);
    w.engine().destroy(w.water.gameObject());
    // Lets the removal finish before the frames under test.
    w.step();
    w.frame(0.5f, false, false);
    // A second frame without a controller shows that the message is not repeated.
    w.frame(0.5f, false, false);
    EXPECT_EQ(w.boolsSet(), (Bools{{"run", false}, {"walk", true}, {"swiming", false}}));
    EXPECT_EQ(
        w.log().count("PlayerAnimationC on \"Duck\": no PlayerController has started; the duck counts as on land"), 1);
}

} // namespace
