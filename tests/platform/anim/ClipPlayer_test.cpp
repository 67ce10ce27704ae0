/*
 * Checks a ClipPlayer, which plays named clips on layers, and the RequestLog that records what was
 * asked of it. Playing a clip stops the others on its layer, a cross-fade shifts weight over time,
 * and a higher layer wins for the children it animates. Stepping the world advances the clips and
 * moves the children, so the tests read the body's position after a known number of frames.
 * Further tests cover default clips that start on activation, clips that name missing targets, and
 * a world without the animation service.
 */
#include "AnimWorld.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::AnimWorld;
using mallard::test::World;

namespace {

// Each clip leaves its own mark on x: idle holds 0, walk holds 10, and attack goes from 0 to 5 in
// one second and then ends.
struct PlayerWorld : AnimWorld {
    ClipPlayer& player;

    explicit PlayerWorld(float dt = 1.0f / 60.0f) : AnimWorld(dt), player(model.addComponent<ClipPlayer>()) {
        slide("idle", 1.0f, true, 0.0f, 0.0f);
        slide("walk", 1.0f, true, 10.0f, 10.0f);
        slide("attack", 1.0f, false, 0.0f, 5.0f);
        player.clips = {{"idle"}, {"walk"}, {"attack"}};
    }
};

TEST(ClipPlayer, PlayStopsTheOtherClipsOfItsLayerOnly) {
    PlayerWorld w;
    EXPECT_TRUE(w.player.play("idle"));
    // On layer 1 attack is out of reach of walk, which stops idle on layer 0 when it starts.
    EXPECT_TRUE(w.player.setLayer("attack", 1));
    EXPECT_TRUE(w.player.play("attack"));
    EXPECT_TRUE(w.player.play("walk"));
    EXPECT_EQ(w.player.playing(), (std::vector<std::string>{"attack", "walk"})); // in order of first use
    EXPECT_FALSE(w.player.isPlaying("idle"));
    EXPECT_TRUE(w.player.isPlaying());
    const std::vector<AnimRequest> asked(w.player.requests().entries().begin(), w.player.requests().entries().end());
    // Each entry holds kind, clip, value, layer and frame. Layer is -1 unless the request sets
    // one, and frame is 0 because no step has run.
    EXPECT_EQ(asked, (std::vector<AnimRequest>{{AnimRequestKind::Play, "idle", 0.0f, -1, 0},
                                               {AnimRequestKind::SetLayer, "attack", 0.0f, 1, 0},
                                               {AnimRequestKind::Play, "attack", 0.0f, -1, 0},
                                               {AnimRequestKind::Play, "walk", 0.0f, -1, 0}}));
    w.player.stopAll();
    EXPECT_FALSE(w.player.isPlaying());
}

TEST(ClipPlayer, AClipItDoesNotHaveIsRefusedWithOneLineOnce) {
    PlayerWorld w;
    // Gives the player one recorded request and one playing clip, so the end of the test can show
    // that the refusals changed neither.
    w.player.play("walk");
    const std::function<bool(ClipPlayer&)> requests[] = {
        [](ClipPlayer& p) { return p.play("fly"); },        [](ClipPlayer& p) { return p.crossFade("fly"); },
        [](ClipPlayer& p) { return p.stop("fly"); },        [](ClipPlayer& p) { return p.setSpeed("fly", 2); },
        [](ClipPlayer& p) { return p.setLayer("fly", 1); },
    };
    // Must stay in the same order as the requests above, since both are read with one index.
    const char* names[] = {"play", "crossFade", "stop", "setSpeed", "setLayer"};
    for (size_t i = 0; i < std::size(requests); ++i) {
        w.log().clear();
        EXPECT_FALSE(requests[i](w.player)) << names[i];
        EXPECT_EQ(w.log().errors(),
                  (std::vector<std::string>{"ClipPlayer on \"Model\": " + std::string(names[i]) +
                                            " \"fly\": the player has no such clip; nothing changes"}));
    }
    // Asked again every frame, the same refusal is not logged again.
    w.log().clear();
    // The loop already logged this refusal, and clearing the log does not make the player forget
    // it.
    EXPECT_FALSE(w.player.play("fly"));
    EXPECT_TRUE(w.log().errors().empty());
    EXPECT_EQ(w.player.requests().entries().size(), 1u);
    EXPECT_EQ(w.player.playing(), (std::vector<std::string>{"walk"}));
    EXPECT_FALSE(w.player.isPlaying("fly"));
    // A clip the player does not have gives a null state, so callers must check before reading
    // weight or time.
    EXPECT_EQ(w.player.state("fly"), nullptr);
}

TEST(ClipPlayer, CrossFadeTakesTheDefaultFadeTime) {
    PlayerWorld w;
    w.player.play("idle");
    w.step();
    EXPECT_TRUE(w.player.crossFade("walk"));
    EXPECT_FLOAT_EQ(w.player.requests().last()->value, ClipPlayer::kDefaultFadeSeconds);
    // The 0.3 s fade takes 18 frames, so after 9 both weights are 0.5 and x is 0 * 0.5 + 10 * 0.5
    // = 5.
    w.step(9); // half of 0.3 s
    EXPECT_NEAR(w.player.state("walk")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(w.player.state("idle")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(w.bodyX(), 5.0f, 1e-3f);
    // Frame 17 of 18: the outgoing clip counts as playing until the fade is complete.
    w.step(8);
    EXPECT_TRUE(w.player.isPlaying("idle"));
    w.step(); // 18 frames: 0.3 s
    EXPECT_FALSE(w.player.isPlaying("idle"));
    EXPECT_FLOAT_EQ(w.player.state("walk")->weight, 1.0f);
    EXPECT_FLOAT_EQ(w.bodyX(), 10.0f);
}

TEST(ClipPlayer, PlayingAPlayingClipKeepsItsTime) {
    PlayerWorld w(0.1f);
    w.player.play("walk");
    w.step(3);
    w.player.play("walk");
    w.player.crossFade("walk");
    w.step();
    // Three steps of 0.1 s and one more give 0.4 s. Had either request restarted the clip, the
    // time would be 0.1 s.
    EXPECT_NEAR(w.player.state("walk")->timeSeconds, 0.4f, 1e-5f);
}

TEST(ClipPlayer, AClipThatDoesNotLoopStopsAtItsEndAndLeavesItsLastPose) {
    PlayerWorld w;
    w.player.play("attack");
    w.step(30);
    EXPECT_NEAR(w.bodyX(), 2.5f, 1e-3f);
    // Frame 59 is the last one on which the clip still plays; the next reaches its full second.
    w.step(29);
    EXPECT_TRUE(w.player.isPlaying("attack"));
    w.step(); // 60 frames: 1 s
    EXPECT_FALSE(w.player.isPlaying("attack"));
    EXPECT_FLOAT_EQ(w.bodyX(), 5.0f);
    w.step(10);
    EXPECT_FLOAT_EQ(w.bodyX(), 5.0f);
    // Played again, it starts over.
    w.player.play("attack");
    w.step();
    // One frame into the new run, x is 5 / 60. Resuming from the old end would have left it at 5.
    EXPECT_NEAR(w.bodyX(), 5.0f / 60.0f, 1e-4f);
}

TEST(ClipPlayer, SpeedScalesPlaybackAndTimeScaleZeroFreezesIt) {
    PlayerWorld w;
    EXPECT_TRUE(w.player.setSpeed("attack", 2.0f));
    w.player.play("attack");
    // 15 frames at double speed advance the clip by 0.5 s, half of its length, so x is 2.5.
    w.step(15);
    EXPECT_NEAR(w.bodyX(), 2.5f, 1e-3f);
    w.engine().setTimeScale(0.0f);
    w.step(30);
    EXPECT_NEAR(w.bodyX(), 2.5f, 1e-3f);
    // A time scale of 0 stops the clip's clock but does not end the clip.
    EXPECT_TRUE(w.player.isPlaying("attack"));
}

TEST(ClipPlayer, AHigherLayerOverridesTheChildrenItAnimates) {
    PlayerWorld w;
    // Both tracks have a single key, which holds its value for the whole clip: Body at x 7, Head
    // at y 3.
    AnimationClip nod{.name = "nod", .lengthSeconds = 1.0f, .looping = true, .tracks = {}};
    nod.tracks.push_back({.path = "Body/Head", .position = {{0.0f, {0, 3, 0}}}, .rotation = {}, .fill = {}});
    nod.tracks.push_back({.path = "Body", .position = {{0.0f, {7, 0, 0}}}, .rotation = {}, .fill = {}});
    // The library must hold the clip and the player must list it before it can be played and move
    // anything.
    w.anims.clips().add(nod);
    w.player.clips.push_back({"nod"});
    w.player.play("walk");
    w.player.setLayer("nod", 1);
    w.player.play("nod");
    w.step();
    EXPECT_FLOAT_EQ(w.bodyX(), 7.0f);
    EXPECT_FLOAT_EQ(w.head.transform().localPosition.y, 3.0f);
    w.player.stop("nod");
    // The pose is worked out again on the next step, and with nod gone the walk on layer 0 shows
    // through at 10.
    w.step();
    EXPECT_FLOAT_EQ(w.bodyX(), 10.0f);
}

TEST(ClipPlayer, DefaultClipPlaysByItselfWhenEnabled) {
    AnimWorld w;
    SceneObject& body = w.object("DeadBody");
    // Switched off while the default clip is set, because it is activation that starts it.
    body.setActive(false);
    auto& player = body.addComponent<ClipPlayer>();
    player.clip = {"duck_peck"};
    body.setActive(true);
    EXPECT_TRUE(player.isPlaying("duck_peck"));
    // The default clip counts as one the player has, though it was never put in the clips list.
    EXPECT_TRUE(player.has("duck_peck"));
    EXPECT_TRUE(player.requests().entries().empty()); // nobody asked
    player.playAutomatically = false;
    body.setActive(false);
    // Clears the earlier playback, so that a clip playing after the next line could only have been
    // started by activation.
    player.stopAll();
    body.setActive(true);
    EXPECT_FALSE(player.isPlaying());
}

TEST(ClipPlayer, WithoutTheServiceRequestsAreKeptButNothingMoves) {
    // A plain World has no animation service. The player still accepts and records the request,
    // but the child stays at its origin.
    World w;
    SceneObject& model = w.object("Model");
    SceneObject& child = w.object("Body", &model);
    auto& player = model.addComponent<ClipPlayer>();
    player.clips = {{"duck_walk"}};
    EXPECT_TRUE(player.crossFade("duck_walk"));
    w.step(30);
    EXPECT_TRUE(player.isPlaying("duck_walk"));
    EXPECT_EQ(player.requests().count(AnimRequestKind::CrossFade, "duck_walk"), 1);
    EXPECT_EQ(child.transform().localPosition, glm::vec3(0.0f));
}

TEST(ClipPlayer, ShippedClipMovesTheNamedChildren) {
    AnimWorld w;
    auto& player = w.model.addComponent<ClipPlayer>();
    player.clip = {"duck_walk"};
    // The clip is started by the explicit play below, so its time runs from there.
    player.playAutomatically = false;
    player.play("duck_walk");
    w.stepUntil(0.2);
    EXPECT_NEAR(w.body.transform().localPosition.y, 0.05f, 1e-4f);
    EXPECT_TRUE(w.log().errors().empty());
}

TEST(ClipPlayer, ATrackForAChildThatIsNotThereIsReportedOnce) {
    AnimWorld w;
    w.anims.clips().add({.name = "tail",
                         .lengthSeconds = 1.0f,
                         .looping = true,
                         .tracks = {{.path = "Tail", .position = {{0.0f, {1, 1, 1}}}, .rotation = {}, .fill = {}}}});
    auto& player = w.model.addComponent<ClipPlayer>();
    player.clips = {{"tail"}};
    player.play("tail");
    // Several frames would repeat the message if it were logged per frame; one line is expected.
    w.step(3);
    EXPECT_EQ(w.log().errors(), (std::vector<std::string>{"animation clip \"tail\" animates \"Tail\", which \"Model\" "
                                                          "has no child at; that track is left out"}));
}

TEST(ClipPlayer, AFillTrackFillsTheChildsImageToItsLastKeyExactly) {
    AnimWorld w;
    Image& bar = w.body.addComponent<Image>();
    bar.setFillAmount(0.0f);
    // Body has an Image to fill but Body/Head does not, so the second track is left out while the
    // first still works.
    w.anims.clips().add(
        {.name = "fill",
         .lengthSeconds = 1.0f,
         .looping = false,
         .tracks = {{.path = "Body", .position = {}, .rotation = {}, .fill = {{0.0f, 0.0f}, {1.0f, 1.0f}}},
                    {.path = "Body/Head", .position = {}, .rotation = {}, .fill = {{0.0f, 1.0f}}}}});
    w.model.setActive(false);
    w.model.addComponent<ClipPlayer>().clip = {"fill"};
    w.model.setActive(true); // the boot bar's way: its default clip plays when its canvas comes up
    w.stepUntil(0.5);
    // The tolerance leaves room for one frame, which adds about 0.017 to the fill.
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.02f);
    w.stepUntil(2.0);
    // Compared exactly, not as a near float: the end of the clip must land on the last key's
    // value, however the frames fell.
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_EQ(w.log().errors(), (std::vector<std::string>{"animation clip \"fill\" fills \"Body/Head\", which has no "
                                                          "Image; that fill is left out"}));
}

TEST(RequestLog, KeepsTheMostRecentRequests) {
    RequestLog log;
    // Ten more than fit, so frames 0 to 9 drop out and frame 10 becomes the oldest.
    for (int i = 0; i < static_cast<int>(RequestLog::kCapacity) + 10; ++i)
        log.add({AnimRequestKind::CrossFade, i % 2 ? "walk" : "idle", 0.3f, -1, i});
    EXPECT_EQ(log.entries().size(), RequestLog::kCapacity);
    EXPECT_EQ(log.entries().front().frame, 10);
    // Even frames are "idle". The final frame is capacity + 9, which is odd for an even capacity,
    // so the last idle is one before it. Half of the kept entries are then "walk".
    EXPECT_EQ(log.last(AnimRequestKind::CrossFade, "idle")->frame, static_cast<int64_t>(RequestLog::kCapacity) + 8);
    EXPECT_EQ(log.count(AnimRequestKind::CrossFade, "walk"), static_cast<int>(RequestLog::kCapacity) / 2);
    EXPECT_EQ(log.last(AnimRequestKind::Play), nullptr);
}

} // namespace
