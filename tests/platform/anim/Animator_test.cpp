/*
 * Checks an Animator that keeps one current state per layer, plays that state's clip and blends
 * the layers into the model's pose. The tests build a world, make requests, step fixed frames and
 * then read the body's x, the current states, the request record or the error log. The clips put
 * the body at known x positions, so x shows which clip plays, how far it has got and with what
 * weight. Authored data is checked when the object becomes active, so the fixture fills it in
 * while the model is switched off.
 */
#include "AnimWorld.h"
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::AnimWorld;

namespace {

// Layer 0 holds Idle and Walk, layer 1 holds Fly and IdleFlapWings. The state listed first on a
// layer is its current one at the start.
struct AnimatorWorld : AnimWorld {
    Animator& animator;

    // The animator reference can be bound here because the AnimWorld base, which holds the model,
    // is built before the members.
    explicit AnimatorWorld(float dt = 1.0f / 60.0f) : AnimWorld(dt), animator(addAnimator()) {}

    // Set up before the model's animator is created, as a scene file would.
    Animator& addAnimator() {
        slide("idle", 1.0f, true, 0.0f, 0.0f);
        slide("walk", 1.0f, true, 4.0f, 4.0f);
        slide("flap", 1.0f, true, 8.0f, 8.0f);
        // The one clip here that does not loop, so it can end and lead to a next state. Its x runs
        // from 0 to 1 in 0.5 s.
        slide("peck", 0.5f, false, 0.0f, 1.0f);
        model.setActive(false);
        Animator& a = model.addComponent<Animator>();
        a.states = {{"Idle", {"idle"}, 0, 1.0f, ""},
                    {"Walk", {"walk"}, 0, 1.0f, ""},
                    {"Fly", {"flap"}, 1, 1.0f, ""},
                    {"IdleFlapWings", {"peck"}, 1, 1.0f, "Fly"}};
        a.parameters = {"walk", "run"};
        // With a fade time of 0 the new state's pose shows in full on the next step.
        a.transitions = {{"", "Walk", {{"walk", true}}, 0.0f}, {"Walk", "Idle", {{"walk", false}}, 0.0f}};
        model.setActive(true);
        return a;
    }
};

TEST(Animator, BoolParametersAreSetReadAndRecorded) {
    AnimatorWorld w;
    EXPECT_FALSE(w.animator.getBool("walk"));
    EXPECT_TRUE(w.animator.setBool("walk", true));
    EXPECT_TRUE(w.animator.setBool("run", false));
    EXPECT_TRUE(w.animator.getBool("walk"));
    EXPECT_FALSE(w.animator.getBool("run"));
    const AnimRequest* last = w.animator.requests().last(AnimRequestKind::SetBool, "walk");
    ASSERT_TRUE(last);
    // A bool is recorded as a number, with true as 1. Setting "run" to false is recorded as well,
    // which makes two requests.
    EXPECT_FLOAT_EQ(last->value, 1.0f);
    EXPECT_EQ(w.animator.requests().count(AnimRequestKind::SetBool), 2);
    EXPECT_TRUE(w.log().errors().empty());
}

TEST(Animator, WhatItDoesNotHaveIsRefusedWithOneLine) {
    AnimatorWorld w;
    struct Case {
        std::function<void(Animator&)> ask;
        const char* logged;
    };
    const Case cases[] = {
        {[](Animator& a) { EXPECT_FALSE(a.play("Swim")); },
         "Animator on \"Model\": play \"Swim\": the animator has no such state; nothing changes"},
        {[](Animator& a) { EXPECT_FALSE(a.setBool("swiming", true)); },
         "Animator on \"Model\": setBool \"swiming\": the animator has no such parameter; nothing changes"},
        {[](Animator& a) { EXPECT_FALSE(a.getBool("swiming")); },
         "Animator on \"Model\": getBool \"swiming\": the animator has no such parameter; reads false"},
        {[](Animator& a) { EXPECT_FALSE(a.setLayerWeight(2, 1.0f)); },
         "Animator on \"Model\": setLayerWeight 2: the animator has no such layer; nothing changes"},
    };
    for (const Case& c : cases) {
        w.log().clear();
        c.ask(w.animator);
        // Comparing the whole list proves that the refusal logged exactly one line, not just that
        // the text is among them.
        EXPECT_EQ(w.log().errors(), (std::vector<std::string>{c.logged}));
    }
    // Refused requests leave no entry, unlike accepted ones, and both layers stay in their first
    // state.
    EXPECT_TRUE(w.animator.requests().entries().empty());
    EXPECT_EQ(w.animator.currentState(0), "Idle");
    EXPECT_EQ(w.animator.currentState(1), "Fly");
}

TEST(Animator, PlayingAStateSwitchesItsLayerAtOnce) {
    AnimatorWorld w;
    // Layer 1 starts at weight 0, so without this the body would not show what that layer plays.
    EXPECT_TRUE(w.animator.setLayerWeight(1, 1.0f));
    EXPECT_TRUE(w.animator.play("IdleFlapWings"));
    EXPECT_EQ(w.animator.currentState(1), "IdleFlapWings");
    EXPECT_EQ(w.animator.currentState(0), "Idle");
    // 15 frames are 0.25 s, half of the 0.5 s clip, so x is 0.5. Any share of Fly's 8 would show
    // here.
    w.step(15);
    EXPECT_NEAR(w.bodyX(), 0.5f, 1e-3f);
    // Asked again while in that state, it does not start over.
    w.animator.play("IdleFlapWings");
    w.step();
    EXPECT_NEAR(w.bodyX(), 16.0f / 30.0f, 1e-3f);
    // The second request changed nothing in playback, yet it is recorded like the first.
    EXPECT_EQ(w.animator.requests().count(AnimRequestKind::Play, "IdleFlapWings"), 2);
}

// Added to an active object, it is checked at once; the states given afterwards still make its layers.
TEST(Animator, StatesGivenInCodeAfterItJoinsAnActiveObjectCount) {
    AnimWorld w;
    w.slide("flap", 1.0f, true, 8.0f, 8.0f);
    Animator& animator = w.model.addComponent<Animator>();
    animator.states = {{"Idle", {"idle"}, 0, 1.0f, ""}, {"Fly", {"flap"}, 1, 1.0f, ""}};
    // The count comes from the highest layer used by a state: layer 1 gives two layers.
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_TRUE(animator.play("Fly"));
    EXPECT_EQ(animator.currentState(1), "Fly");
    EXPECT_EQ(animator.currentState(0), "Idle");
}

TEST(Animator, AStateWhoseClipEndsMovesOnToItsNext) {
    AnimatorWorld w;
    w.animator.setLayerWeight(1, 1.0f);
    w.animator.play("IdleFlapWings");
    // 29 frames are about 0.483 s, just short of the clip's end, so the state must not have moved
    // on yet.
    w.step(29);
    EXPECT_EQ(w.animator.currentState(1), "IdleFlapWings");
    w.step(); // 0.5 s
    EXPECT_EQ(w.animator.currentState(1), "Fly");
    w.step(15); // past the 0.25 s fade
    EXPECT_FLOAT_EQ(w.bodyX(), 8.0f);
}

TEST(Animator, TransitionsFollowTheBools) {
    AnimatorWorld w;
    w.step();
    EXPECT_FLOAT_EQ(w.bodyX(), 0.0f);
    w.animator.setBool("walk", true);
    w.step();
    EXPECT_EQ(w.animator.currentState(), "Walk");
    EXPECT_FLOAT_EQ(w.bodyX(), 4.0f);
    w.animator.setBool("walk", false);
    w.step();
    EXPECT_EQ(w.animator.currentState(), "Idle");
}

TEST(Animator, LayerWeightsBlendTheLayersAndSpeedScalesThemAll) {
    AnimatorWorld w;
    w.animator.setBool("walk", true);
    w.step();
    EXPECT_FLOAT_EQ(w.bodyX(), 4.0f); // layer 1 starts at weight 0
    w.animator.setLayerWeight(1, 0.5f);
    w.step();
    // Layer 1 is laid over layer 0 by its weight: 4 + (8 - 4) * 0.5 = 6.
    EXPECT_FLOAT_EQ(w.bodyX(), 6.0f);
    EXPECT_FLOAT_EQ(w.animator.layerWeight(1), 0.5f);
    w.animator.setLayerWeight(1, 1.0f);
    w.animator.setSpeed(2.0f);
    w.animator.play("IdleFlapWings");
    w.step(15); // 0.25 s at double speed: the 0.5 s clip has ended
    EXPECT_EQ(w.animator.currentState(1), "Fly");
    EXPECT_FLOAT_EQ(w.animator.speed(), 2.0f);
    // Without a kind, last() gives the newest request of all, which is the play and not the
    // setSpeed before it.
    EXPECT_EQ(w.animator.requests().last()->kind, AnimRequestKind::Play);
    EXPECT_FLOAT_EQ(w.animator.requests().last(AnimRequestKind::SetSpeed)->value, 2.0f);
    EXPECT_EQ(w.animator.requests().last(AnimRequestKind::SetLayerWeight)->layer, 1);
}

TEST(Animator, AuthoredDataThatRefersToNothingIsReported) {
    AnimWorld w;
    w.model.setActive(false);
    Animator& a = w.model.addComponent<Animator>();
    // Idle's next state sits on layer 1 while Idle is on layer 0, and the name Idle is used twice.
    a.states = {{"Idle", {"idle"}, 0, 1.0f, "Fly"}, {"Fly", {"flap"}, 1, 1.0f, ""}, {"Idle", {}, 0, 1.0f, ""}};
    a.parameters = {"walk"};
    a.transitions = {{"", "Run", {}, 0.25f}, {"Idle", "Fly", {}, 0.25f}, {"", "Idle", {{"swiming", true}}, 0.25f}};
    // The states make layers 0 and 1 only, so the third weight has no layer to apply to.
    a.layerWeights = {1.0f, 0.0f, 1.0f};
    w.model.setActive(true);
    // Activation reports all the faults in one pass instead of stopping at the first: states, then
    // transitions, then layer weights, each group in index order.
    EXPECT_EQ(w.log().errors(),
              (std::vector<std::string>{
                  "Animator on \"Model\": states[0].next \"Fly\" is not a state of layer 0",
                  "Animator on \"Model\": states[2]: state names must be present and unique (\"Idle\")",
                  "Animator on \"Model\": transitions[0]: \"\" to \"Run\" is not a move within one layer",
                  "Animator on \"Model\": transitions[1]: \"Idle\" to \"Fly\" is not a move within one layer",
                  "Animator on \"Model\": transitions[2]: no parameter \"swiming\"",
                  "Animator on \"Model\": layerWeights[2]: the animator has no layer 2",
              }));
}

} // namespace
