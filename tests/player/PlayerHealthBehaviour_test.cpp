#include "level_flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/core/SceneSource.h"
#include "player/PlayerHealthBehaviour.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

// The level scene lends no templates. These tests never reload the scene, so once it is loaded a source that only
// builds the dead body takes the scene source's place.
class DeadBodySource : public SceneSource {
public:
    bool hasScene(std::string_view) const override { return false; }
    std::unique_ptr<SceneBuild> beginScene(Engine&, std::string_view) override { return nullptr; }
    const SceneObject* templatePrototype(Engine& engine, std::string_view name) override {
        if (name != "DeadDuck") return nullptr;
        // Built on the first request and reused after that. It has the same name as its copies, so
        // deadBodies() counts correctly only because the prototype is not one of the engine's
        // roots.
        if (!prototype_) prototype_ = std::make_unique<SceneObject>(engine, "DeadDuck");
        return prototype_.get();
    }

private:
    // Owned here while templatePrototype hands out a plain pointer, which stays valid only as long
    // as this source does.
    std::unique_ptr<SceneObject> prototype_;
};

// Level 3 in play, the duck (or the mate) carrying its health with the hurt flash, bar and background.
struct Health {
    // Every reference is set before startPlay, so the component never runs half wired. The body
    // can be chosen because the mate carries the same component as the duck.
    explicit Health(const std::string& body = "Player") {
        scene.storeLevel(3);
        scene.engine().setSceneSource(std::make_unique<DeadBodySource>());
        SceneObject& hud = scene.find("HUD");
        hurt = &image(hud, "HurtImage");
        bar = &image(hud, "PlayerHealthBar");
        back = &image(hud, "PlayerHealthBack");
        SceneObject& target = scene.find(body);
        target.setActive(true);
        target.addComponent<AudioSource>();
        health = &target.addComponent<PlayerHealthBehaviour>();
        health->hurt_image = hurt;
        health->HealthBar = bar;
        health->PlayerHealthBack = back;
        health->DeathBody = {"DeadDuck"};
        health->GM = &scene.manager();
        health->HurtSound = {"duck_hurt"};
        scene.startPlay();
        // Set to true so that finding it false after a death proves the death cleared it.
        scene.manager().TimeBool = true;
    }
    // Images start hidden, so one that is shown later was shown by a hit or by the test itself.
    Image& image(SceneObject& hud, std::string name) {
        SceneObject& o = scene.engine().createObject(std::move(name), &hud);
        o.setActive(false);
        return o.addComponent<Image>();
    }
    static bool shown(const Image* image) { return image->gameObject().activeSelf(); }
    // Counts over the whole test rather than per frame: two hits 18 frames apart read as 2.
    int hurtSounds() { return static_cast<int>(scene.audio().oneShots("duck_hurt").size()); }
    int failSounds() { return static_cast<int>(scene.audio().oneShots("level_fail").size()); }
    // Walks the roots instead of calling find, which throws when nothing matches and could not
    // reveal a second body.
    int deadBodies() {
        int n = 0;
        for (SceneObject* root : scene.engine().roots())
            n += root->name == "DeadDuck" ? 1 : 0;
        return n;
    }

    // The pointers below own nothing and refer to objects in this scene. After a death, health
    // must not be used once the body is removed at 0.2 s.
    LevelScene scene;
    Image* hurt = nullptr;
    Image* bar = nullptr;
    Image* back = nullptr;
    PlayerHealthBehaviour* health = nullptr;
};

TEST(PlayerHealthBehaviourTest, AHitOfZeroStillSoundsFlashesAndRefreshesTheBar) {
    Health h;
    // A wrong fill on purpose: only a refresh from health, 100 / 100, can bring it back to 1.
    h.bar->setFillAmount(0.3f);
    h.health->TakeDamage(0);
    EXPECT_EQ(h.hurtSounds(), 1);
    EXPECT_FLOAT_EQ(h.scene.audio().oneShots("duck_hurt").front().volume, 1.0f);
    EXPECT_TRUE(Health::shown(h.hurt));
    EXPECT_TRUE(Health::shown(h.back));
    EXPECT_FLOAT_EQ(h.bar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(h.health->health, 100.0f);
}

// Each hit hides the flash 0.5 s after itself: the second of two hits 0.3 s apart shows it for only 0.2 s, and its
// own routine hides it again at 0.8 s.
TEST(PlayerHealthBehaviourTest, TwoHitsThreeTenthsApartHideTheFlashAtHalfASecondAndAgainAtEightTenths) {
    Health h;
    h.health->TakeDamage(10);
    h.scene.step(18); // 0.3 s
    h.health->TakeDamage(15);
    EXPECT_FLOAT_EQ(h.health->health, 75.0f);
    EXPECT_FLOAT_EQ(h.bar->fillAmount(), 0.75f);
    EXPECT_EQ(h.hurtSounds(), 2);
    // 18 + 11 = 29 frames after the first hit, one short of the 30 that hide the flash.
    h.scene.step(11);
    EXPECT_TRUE(Health::shown(h.hurt));
    h.scene.step(); // 0.5 s
    EXPECT_FALSE(Health::shown(h.hurt));
    // Without this the flash would already be hidden, and the second routine's hide at frame 18 +
    // 30 = 48 could not be seen.
    h.hurt->gameObject().setActive(true); // shown again by anything else
    h.scene.step(17);
    EXPECT_TRUE(Health::shown(h.hurt));
    h.scene.step(); // 0.8 s
    EXPECT_FALSE(Health::shown(h.hurt));
}

TEST(PlayerHealthBehaviourTest, NegativeDamageHealsAboveTheFullBar) {
    Health h;
    // 100 - (-50) = 150: MaxHealth does not cap health, while the fill of 150 / 100 still reads as
    // 1.
    h.health->TakeDamage(-50);
    EXPECT_FLOAT_EQ(h.health->health, 150.0f);
    EXPECT_FLOAT_EQ(h.bar->fillAmount(), 1.0f);
    EXPECT_EQ(h.deadBodies(), 0);
}

TEST(PlayerHealthBehaviourTest, AHitToExactlyZeroKills) {
    Health h;
    // Leaves 1 health, a fill of 1 / 100 and no body, so the next hit of 1 lands exactly on the
    // limit.
    h.health->TakeDamage(99);
    EXPECT_EQ(h.deadBodies(), 0);
    EXPECT_FLOAT_EQ(h.bar->fillAmount(), 0.01f);
    Transform& duck = h.health->transform();
    // Moved and turned just before the fatal hit, so the dead body can match only if it takes the
    // pose at the moment of death.
    duck.setPosition({3, 0.5f, -2});
    duck.setEulerAngles({0, 45, 0});
    h.health->TakeDamage(1);
    GameManager& gm = h.scene.manager();
    EXPECT_FLOAT_EQ(h.health->health, 0.0f);
    ASSERT_EQ(h.deadBodies(), 1);
    SceneObject& dead = h.scene.find("DeadDuck");
    EXPECT_EQ(dead.transform().position(), glm::vec3(3, 0.5f, -2));
    EXPECT_NEAR(dead.transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FALSE(gm.TimeBool);
    EXPECT_FALSE(gm.MainCamera->gameObject().activeSelf());
    EXPECT_EQ(h.failSounds(), 1);
    // With the background set the bar empties and goes.
    EXPECT_FLOAT_EQ(h.bar->fillAmount(), 0.0f);
    EXPECT_FALSE(Health::shown(h.bar));
    EXPECT_TRUE(Health::shown(h.back));

    // Frame 11 of 12: find throws for a missing object, so not throwing means the duck is still
    // there.
    h.scene.step(11);
    EXPECT_NO_THROW(h.scene.find("Player"));
    h.scene.step(); // 0.2 s
    EXPECT_THROW(h.scene.find("Player"), std::runtime_error);
    EXPECT_TRUE(Health::shown(h.hurt)) << "the fatal hit's flash is never hidden: its routine died with the duck";
    // 11 + 1 + 168 = 180 frames since the fatal hit.
    h.scene.step(168); // 3 s after the death
    EXPECT_TRUE(gm.FailedBox->gameObject().activeSelf());
}

TEST(PlayerHealthBehaviourTest, WithoutTheBackgroundTheBarStaysAtItsLastFill) {
    Health h;
    h.health->PlayerHealthBack = {};
    // Shown by hand because it starts hidden; still being shown after the death then means that
    // nothing hid it.
    h.bar->gameObject().setActive(true);
    h.health->TakeDamage(60);
    // 100 - 60 - 50 = -10, so this hit passes zero instead of landing on it, and still leaves a
    // single body.
    h.health->TakeDamage(50);
    EXPECT_EQ(h.deadBodies(), 1);
    EXPECT_TRUE(Health::shown(h.bar));
    EXPECT_FLOAT_EQ(h.bar->fillAmount(), 0.0f) << "-10 / 100, held at the bar's bottom";
    EXPECT_FALSE(Health::shown(h.back));
}

TEST(PlayerHealthBehaviourTest, AnAllysDeathFailsTheLevel) {
    Health h("Mate");
    h.health->TakeDamage(100);
    EXPECT_EQ(h.deadBodies(), 1);
    EXPECT_EQ(h.failSounds(), 1);
    EXPECT_FALSE(h.scene.manager().MainCamera->gameObject().activeSelf());
    // Long enough for both delayed steps, the removal at 12 frames and the panel at 180.
    h.scene.step(180);
    EXPECT_THROW(h.scene.find("Mate"), std::runtime_error);
    EXPECT_TRUE(h.scene.manager().FailedBox->gameObject().activeSelf());
}

// A hit after the fatal one, before the body is removed, changes nothing: one body, one fail sound, one panel. Two
// enemies may land their hits in the same frame, or the next hit may come a little later.
TEST(PlayerHealthBehaviourTest, TheDeathStepsRunOncePerBody) {
    for (const int framesBetween : {0, 6}) {
        SCOPED_TRACE(framesBetween);
        Health h;
        h.health->TakeDamage(100);
        h.scene.step(framesBetween);
        h.hurt->gameObject().setActive(false);
        h.health->TakeDamage(30);
        EXPECT_EQ(h.deadBodies(), 1);
        EXPECT_EQ(h.failSounds(), 1);
        EXPECT_EQ(h.hurtSounds(), 1);
        EXPECT_FLOAT_EQ(h.health->health, 0.0f);
        EXPECT_FALSE(Health::shown(h.hurt));
        EXPECT_EQ(h.scene.manager().isInvoking("FailedBox1"), true);
        h.scene.step(180 - framesBetween); // 3 s after the death
        EXPECT_TRUE(h.scene.manager().FailedBox->gameObject().activeSelf());
        h.scene.manager().FailedBox->gameObject().setActive(false);
        h.scene.step(60);
        EXPECT_FALSE(h.scene.manager().FailedBox->gameObject().activeSelf()) << "no second panel";
    }
}

TEST(PlayerHealthBehaviourTest, AHurtSoundWithoutAnAudioSourceIsReportedOnceAndTheHitStillCounts) {
    Health h;
    SceneObject& chick = h.scene.engine().createObject("Chick");
    chick.tag = "Ally";
    auto& health = chick.addComponent<PlayerHealthBehaviour>();
    health.hurt_image = h.hurt;
    health.HealthBar = h.bar;
    health.GM = &h.scene.manager();
    health.HurtSound = {"duck_hurt"};
    health.TakeDamage(10);
    health.TakeDamage(10);
    EXPECT_FLOAT_EQ(health.health, 80.0f);
    EXPECT_EQ(h.hurtSounds(), 0);
    EXPECT_EQ(
        h.scene.log().count("PlayerHealthBehaviour on \"Chick\" needs an AudioSource on its object; its HurtSound is "
                            "not played"),
        1);
}

} // namespace
