/*
 * Builds a running level 3 for the enemy tests and fills it with wired enemies, targets and walls.
 * The constructor stores the level, swaps the scene source, starts play and notes the quest's
 * value. The builders then add their objects to that live scene, setting a shape's fields before
 * refreshing it for physics. Tests act on the returned components and read the outcome through the
 * counters, which compare the quest with its noted value, scan the root objects or ask the
 * recording mixer.
 */
#include "enemies/EnemyScene.h"

#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyAttack.h"
#include "enemies/HealthBehaviour.h"
#include "objectives/QuestGame.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/core/SceneSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "player/PlayerHealthBehaviour.h"
#include "support/PhysicsTestWorld.h"

#include <map>
#include <memory>

namespace mallard::test {

namespace {

// Ties an enemy's DeathBody to the prototype lent for it and to the name deadBodies() counts, so
// all three must use this constant.
constexpr std::string_view kDeadEnemy = "DeadEnemy";

// The level scene lends no templates. These tests never reload the scene, so once it is loaded a source that only
// builds the dead bodies takes the scene source's place.
class DeadBodySource : public SceneSource {
public:
    bool hasScene(std::string_view) const override { return false; }
    std::unique_ptr<SceneBuild> beginScene(Engine&, std::string_view) override { return nullptr; }
    // Builds each prototype on its first request and lends the same object from then on. The map
    // keeps ownership, so the returned pointer is good only while this source lives; any other
    // name gets null.
    const SceneObject* templatePrototype(Engine& engine, std::string_view name) override {
        if (name != kDeadEnemy && name != "DeadDuck") return nullptr;
        auto& prototype = prototypes_[std::string(name)];
        if (!prototype) prototype = std::make_unique<SceneObject>(engine, std::string(name));
        return prototype.get();
    }

private:
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> prototypes_;
};

Image& hiddenImage(Engine& engine, SceneObject& parent, std::string name) {
    SceneObject& o = engine.createObject(std::move(name), &parent);
    o.setActive(false);
    return o.addComponent<Image>();
}

} // namespace

EnemyScene::EnemyScene() : LevelScene({.wireQuest = true}) {
    storeLevel(3);
    engine().setSceneSource(std::make_unique<DeadBodySource>());
    physics_ = &engine().service<PhysicsWorld>();
    startPlay();
    // Read after startPlay(), so a change made while the level starts is not taken for a kill.
    startValue_ = engine().findFirstOfType<QuestGame>()->value;
}

EnemyScene::Enemy EnemyScene::enemy(const std::string& name, const glm::vec3& position) {
    SceneObject& o = engine().createObject(name);
    o.tag = "Enemy";
    o.transform().localPosition = position;
    auto& body = o.addComponent<CharacterController>();
    body.radius = 0.3f;
    body.height = 1.0f;
    body.center = {0.0f, 0.5f, 0.0f}; // standing on its position
    // The component already exists with its default shape when the fields above are set, so the
    // refresh has to follow them.
    PhysicsTestWorld::refresh(body);
    o.addComponent<AudioSource>();
    SceneObject& model = engine().createObject(name + "Model", &o);
    auto& clips = model.addComponent<ClipPlayer>();
    // With automatic play off, a playing clip means that something asked for it.
    clips.playAutomatically = false;
    clips.clips = {{"bug_idle"}, {"bug_run"}, {"bug_attack"}};
    auto& animations = o.addComponent<EnemyAnimations>();
    animations.idle = {"bug_idle"};
    animations.run = {"bug_run"};
    animations.attack = {"bug_attack"};
    auto& attack = o.addComponent<EnemyAttack>();
    attack.mainModel = &model;
    attack.attackDamage = 10;
    attack.AttackSound = {"enemy_attack"};
    SceneObject& barObject = engine().createObject(name + "HealthBar", &o);
    auto& bar = barObject.addComponent<Slider>();
    // The range comes before the value, so that 100 lies inside it when it is set.
    bar.setRange(0.0f, 100.0f);
    bar.setValue(100.0f);
    auto& health = o.addComponent<HealthBehaviour>();
    health.HealthBar = &bar;
    health.DeathBody = {std::string(kDeadEnemy)};
    // The quest is looked up on this object, which is how a death reaches kills().
    health.GM = &manager();
    health.HurtSound = {"enemy_hurt"};
    // These pointers own nothing. A killed enemy is removed at the end of its frame, so a test
    // that looks at it afterwards needs a Ref taken earlier.
    return {.object = &o, .attack = &attack, .health = &health, .bar = &bar, .clips = &clips};
}

// Uses the object the level already has instead of creating one. Call it once per name, because
// each call adds another collider and another health component.
PlayerHealthBehaviour& EnemyScene::target(std::string_view name, const glm::vec3& center, const glm::vec3& size) {
    SceneObject& o = find(name);
    o.setActive(true);
    // Square to the enemies' rays, wherever the level's spawn point turned it.
    o.transform().localPosition = center;
    // The identity rotation; glm takes w first.
    o.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    PhysicsTestWorld::refresh(box);
    SceneObject& hud = find("HUD");
    auto& health = o.addComponent<PlayerHealthBehaviour>();
    // The target's name goes in front of both image names, so the duck and the mate can share the
    // HUD without a clash.
    health.hurt_image = &hiddenImage(engine(), hud, std::string(name) + "HurtImage");
    health.HealthBar = &hiddenImage(engine(), hud, std::string(name) + "HealthBar");
    // Must be a name that DeadBodySource answers to, or there is no prototype for the body.
    health.DeathBody = {"DeadDuck"};
    health.GM = &manager();
    return health;
}

BoxCollider& EnemyScene::wall(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
    SceneObject& o = engine().createObject(name);
    o.transform().localPosition = center;
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.isStatic = true;
    PhysicsTestWorld::refresh(box);
    return box;
}

// The quest counts down, so the kills are the drop since the start: a value going from 3 to 1
// gives 2.
int EnemyScene::kills() {
    return startValue_ - engine().findFirstOfType<QuestGame>()->value;
}

// Looks at root objects only, by exact name; a body placed under a parent would not be counted.
int EnemyScene::deadBodies() {
    int n = 0;
    for (SceneObject* root : engine().roots())
        n += root->name == kDeadEnemy ? 1 : 0;
    return n;
}

int EnemyScene::sounds(std::string_view clip) {
    return static_cast<int>(audio().oneShots(clip).size());
}

} // namespace mallard::test
