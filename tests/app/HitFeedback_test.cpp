#include "app/shell/HitFeedback.h"
#include "enemies/HealthBehaviour.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "player/PlayerHealthBehaviour.h"
#include "support/World.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Fight {
    test::World w;
    HealthBehaviour& enemy = w.add<HealthBehaviour>("Enemy");
    MeshRenderer& claw = w.add<MeshRenderer>("Claw", &enemy.gameObject());
    PlayerHealthBehaviour& duck = w.add<PlayerHealthBehaviour>("Duck");
    MeshRenderer& wing = w.add<MeshRenderer>("Wing", &duck.gameObject());
    HitFeedback hits;

    RenderScene scene() const {
        RenderScene s;
        s.meshes = {{.renderer = &claw}, {.renderer = &wing}};
        hits.apply(s);
        return s;
    }
};

TEST(HitFeedback, AHitFlashesTheOneHitHoldsThePictureThenShakesTheCamera) {
    Fight f;
    f.hits.observe(f.w.engine(), kFrame); // first seen: no hit
    EXPECT_FALSE(f.hits.hitNow());
    f.enemy.health -= 25;
    f.hits.observe(f.w.engine(), kFrame);
    EXPECT_TRUE(f.hits.hitNow());
    EXPECT_FALSE(f.hits.holding()); // the hit's own frame is drawn, and kept
    RenderScene s = f.scene();
    EXPECT_GT(s.meshes[0].flash, 0.9f);
    EXPECT_EQ(s.meshes[1].flash, 0.0f); // the duck was not hit
    EXPECT_EQ(s.cameraOffset, glm::vec3(0.0f));
    for (int i = 0; i < HitFeedback::kHoldFrames; ++i) {
        f.hits.observe(f.w.engine(), kFrame);
        EXPECT_TRUE(f.hits.holding()) << i;
    }
    f.hits.observe(f.w.engine(), kFrame);
    EXPECT_FALSE(f.hits.holding());
    s = f.scene();
    EXPECT_GT(glm::length(s.cameraOffset), 0.0f);
    EXPECT_LE(glm::length(s.cameraOffset), HitFeedback::kShakeUnits * 1.8f);
    for (int i = 0; i < 30; ++i)
        f.hits.observe(f.w.engine(), kFrame);
    s = f.scene();
    EXPECT_EQ(s.meshes[0].flash, 0.0f);
    EXPECT_EQ(s.cameraOffset, glm::vec3(0.0f));
}

TEST(HitFeedback, OnlyAFallInHealthIsAHit) {
    Fight f;
    f.hits.observe(f.w.engine(), kFrame);
    f.duck.health += 10; // healed
    f.hits.observe(f.w.engine(), kFrame);
    EXPECT_FALSE(f.hits.hitNow());
    f.duck.health -= 5;
    f.hits.observe(f.w.engine(), kFrame);
    EXPECT_TRUE(f.hits.hitNow());
    const RenderScene s = f.scene();
    EXPECT_EQ(s.meshes[0].flash, 0.0f);
    EXPECT_GT(s.meshes[1].flash, 0.9f);
}

} // namespace
} // namespace mallard
