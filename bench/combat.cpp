// A level-sized fight, headless at 60 frames per second: the duck walks a circle of radius 10 (its own PlayerMove
// on a stick held for two seconds and let go for two, turned a little each frame), two followers run after it, and 30
// enemies, ten on each of the three, chase them with their PlayerFind (alternately on the clip player and on the
// animator), fall with their EnemyMove and strike with their EnemyAttack ray, among 200 static boxes on a 120 x 120
// floor. Every body has its health, sounds and animation as a level would give them; the targets are too tough to die,
// so the fight lasts. Prints
//   combat enemies=30 followers=2 colliders=200 frames=600 mean_us=X median_us=Y hits=H
// after 120 frames of warm-up; hits counts the attacks that landed in the measured frames.

#include "BenchUtil.h"
#include "companion/PlayerFollow.h"
#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyAttack.h"
#include "enemies/EnemyMove.h"
#include "enemies/HealthBehaviour.h"
#include "enemies/PlayerFind.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/core/Engine.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiService.h"
#include "player/PlayerHealthBehaviour.h"
#include "player/PlayerMove.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace mallard;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120, kMeasuredFrames = 600, kWalkFrames = 120;
constexpr int kEnemies = 30, kFollowers = 2, kColliders = 200;
constexpr float kDuckSpeed = 2.0f, kCircleRadius = 10.0f;
constexpr float kToughness = 1e6f;    // no fight of this length uses it up, and a single point still counts
constexpr float kFightRadius = 16.0f; // the boxes stand outside it

// s = s * 1664525 + 1013904223 mod 2^32 from 12345; each value is s / 2^32.
struct Lcg {
    uint32_t s = 12345u;
    float uniform(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(lo + (hi - lo) * (s / 4294967296.0));
    }
};

// Turns the duck at the rate that makes its walk a circle of kCircleRadius.
class Steer : public Component {
    MALLARD_COMPONENT(Steer)
public:
    void update() override {
        constexpr float kDegreesPerSecond = kDuckSpeed / kCircleRadius * 57.2957795f;
        transform().rotate({0.0f, kDegreesPerSecond * time().deltaTime, 0.0f});
    }
};
MALLARD_DEFINE_COMPONENT(Steer, {});

CharacterController& body(Engine& engine, const std::string& name, const std::string& tag, const glm::vec3& feet) {
    SceneObject& o = engine.createObject(name);
    o.tag = tag;
    o.transform().localPosition = feet;
    auto& controller = o.addComponent<CharacterController>();
    controller.radius = 0.3f;
    controller.height = 1.0f;
    controller.center = {0.0f, 0.5f, 0.0f};
    controller.setEnabled(false); // rejoin with the fields set
    controller.setEnabled(true);
    o.addComponent<AudioSource>();
    return controller;
}

// A model child with the nodes the duck clips animate.
SceneObject& model(Engine& engine, SceneObject& owner) {
    SceneObject& root = engine.createObject(owner.name + "Model", &owner);
    engine.createObject("Head", &engine.createObject("Body", &root));
    return root;
}

// The clip set on the object and a model whose clip player has its clips.
SceneObject& clipModel(Engine& engine, SceneObject& owner) {
    auto& clips = owner.addComponent<EnemyAnimations>();
    clips.idle = {"duck_peck"};
    clips.run = {"duck_walk"};
    clips.attack = {"duck_peck"};
    SceneObject& root = model(engine, owner);
    auto& player = root.addComponent<ClipPlayer>();
    player.playAutomatically = false;
    player.clips = {clips.idle, clips.run};
    return root;
}

SceneObject& animatorModel(Engine& engine, SceneObject& owner) {
    SceneObject& root = model(engine, owner);
    auto& animator = root.addComponent<Animator>();
    animator.parameters = {"walk"};
    for (const char* state : {"Idle", "IdleFlapWings", "Walk"}) {
        animator.states.emplace_back();
        animator.states.back().name = state;
        animator.states.back().clip = {state[0] == 'W' ? "duck_walk" : "duck_peck"};
    }
    animator.transitions = {{.from = "", .to = "Walk", .conditions = {{.parameter = "walk", .value = true}}},
                            {.from = "Walk", .to = "Idle", .conditions = {{.parameter = "walk", .value = false}}}};
    return root;
}

PlayerHealthBehaviour& toughHealth(Engine& engine, SceneObject& target, SceneObject& hud) {
    auto& health = target.addComponent<PlayerHealthBehaviour>();
    health.health = kToughness;
    health.MaxHealth = kToughness;
    health.hurt_image = &engine.createObject(target.name + "Hurt", &hud).addComponent<Image>();
    health.HealthBar = &engine.createObject(target.name + "Bar", &hud).addComponent<Image>();
    health.HurtSound = {"duck_hurt"};
    return health;
}

void enemy(Engine& engine, int index, SceneObject& target, const glm::vec3& feet) {
    SceneObject& o = body(engine, "Enemy" + std::to_string(index), "Enemy", feet).gameObject();
    o.addComponent<EnemyMove>();
    const bool animator = index % 2 == 1;
    SceneObject& shown = animator ? animatorModel(engine, o) : clipModel(engine, o);
    auto& attack = o.addComponent<EnemyAttack>();
    attack.hitRange = 2;
    attack.b_animator = animator;
    attack.AttackSound = {"enemy_attack"};
    attack.attackwait = 1.0f;
    attack.attackDamage = 1;
    attack.mainModel = &shown;
    auto& bar = engine.createObject(o.name + "Bar", &o).addComponent<Slider>();
    bar.setRange(0.0f, 100.0f);
    auto& health = o.addComponent<HealthBehaviour>();
    health.HealthBar = &bar;
    health.HurtSound = {"enemy_hurt"};
    auto& find = o.addComponent<PlayerFind>();
    find.b_Animator = animator;
    find.Player = &target;
    find.mainModel = &shown;
    find.DetectDistance = 40;
    find.MoveSpeed = 3;
}

void scenery(Engine& engine, Lcg& rng) {
    auto box = [&](const glm::vec3& center, const glm::vec3& size) {
        SceneObject& o = engine.createObject("Box");
        o.transform().localPosition = center;
        auto& collider = o.addComponent<BoxCollider>();
        collider.size = size;
        collider.isStatic = true;
        collider.setEnabled(false);
        collider.setEnabled(true);
    };
    box({0.0f, -0.5f, 0.0f}, {120.0f, 1.0f, 120.0f});
    for (int placed = 0; placed < kColliders;) {
        const float x = rng.uniform(-58, 58), z = rng.uniform(-58, 58);
        if (x * x + z * z < kFightRadius * kFightRadius) continue;
        box({x, 1.0f, z}, {rng.uniform(0.5f, 4.0f), 2.0f, rng.uniform(0.5f, 4.0f)});
        ++placed;
    }
}

struct Fight {
    std::vector<PlayerHealthBehaviour*> targets;
    float damageTaken() const {
        float taken = 0.0f;
        for (const PlayerHealthBehaviour* t : targets)
            taken += kToughness - t->health;
        return taken;
    }
};

Fight build(Engine& engine) {
    Lcg rng;
    scenery(engine, rng);
    SceneObject& hud = engine.createObject("HUD");
    CharacterController& duck = body(engine, "Player", "Player", {kCircleRadius, 0.0f, 0.0f});
    duck.gameObject().addComponent<PlayerMove>().speed = kDuckSpeed;
    duck.gameObject().addComponent<Steer>();
    Fight fight{{&toughHealth(engine, duck.gameObject(), hud)}};
    std::vector<SceneObject*> targets{&duck.gameObject()};
    for (int i = 0; i < kFollowers; ++i) {
        SceneObject& ally =
            body(engine, "Ally" + std::to_string(i), "Ally", {kCircleRadius - 3.0f - 2.0f * i, 0.0f, -2.0f})
                .gameObject();
        auto& follow = ally.addComponent<PlayerFollow>();
        follow.Player = &duck.gameObject();
        follow.mainModel = &clipModel(engine, ally);
        follow.DetectDistance = 40.0f;
        fight.targets.push_back(&toughHealth(engine, ally, hud));
        targets.push_back(&ally);
    }
    for (int i = 0; i < kEnemies; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kEnemies;
        const float reach = rng.uniform(4.0f, 12.0f);
        enemy(engine, i, *targets[static_cast<size_t>(i) % targets.size()],
              {reach * std::cos(angle), 0.0f, reach * std::sin(angle)});
    }
    return fight;
}

} // namespace

int main() {
    Engine engine;
    auto input = std::make_shared<ScriptedInputBackend>();
    addInputServices(engine, input);
    engine.addService(std::make_unique<UiService>());
    engine.addService(std::make_unique<PhysicsWorld>());
    engine.addService(std::make_unique<AnimationService>(std::string(MALLARD_ASSET_DIR) + "/anims"));
    engine.addService(std::make_unique<AudioClipLibrary>(std::string(MALLARD_ASSET_DIR) + "/sounds"));
    engine.addService(std::make_unique<RecordingMixer>());
    const Fight fight = build(engine);
    // The duck walks for two seconds and stands for two, so that the enemies both chase and strike.
    int frame = 0;
    auto tick = [&] {
        input->setAxis("Vertical", (frame++ / kWalkFrames) % 2 == 0 ? 1.0f : 0.0f);
        engine.tick(kDt);
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        tick();
    const float takenBefore = fight.damageTaken();
    std::vector<double> frameUs;
    frameUs.reserve(kMeasuredFrames);
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const double t0 = bench::nowUs();
        tick();
        frameUs.push_back(bench::nowUs() - t0);
    }
    const bench::Stats s = bench::stats(frameUs);
    std::printf("combat enemies=%d followers=%d colliders=%d frames=%d mean_us=%.1f median_us=%.1f hits=%.0f\n",
                kEnemies, kFollowers, kColliders, kMeasuredFrames, s.mean, s.median, fight.damageTaken() - takenBefore);
    return 0;
}
