/*
 * Sets up a small arena for attack tests: a duck whose attack component is wired to named clips,
 * animator states and sounds, and enemies that can be hit. The constructor hands the services and
 * the template source to the engine before it builds the duck. Tests then add enemies, press
 * buttons, which steps the world, and read the outcome by counting recorded sounds and root
 * objects by name.
 */
#include "CombatWorld.h"

#include "enemies/HealthBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/core/SceneSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Slider.h"
#include "player/AttackBehaviour.h"
#include "player/MeleeForward.h"
#include "player/PlayerAnimationC.h"

#include <map>

namespace mallard::test {

// The world's only templates: the projectile and the enemies' hit effect.
class CombatWorld::Templates : public SceneSource {
public:
    bool hasScene(std::string_view) const override { return false; }
    std::unique_ptr<SceneBuild> beginScene(Engine&, std::string_view) override { return nullptr; }
    // Builds a prototype on its first request and hands out the same object afterwards. HitSpark
    // gets no components: its name is enough for count() and first() to find it. Any other name
    // gives null.
    const SceneObject* templatePrototype(Engine& engine, std::string_view name) override {
        auto found = prototypes_.find(name);
        if (found != prototypes_.end()) return found->second.get();
        if (name != "Projectile" && name != "HitSpark") return nullptr;
        auto prototype = std::make_unique<SceneObject>(engine, std::string(name));
        if (name == "Projectile") {
            auto& sphere = prototype->addComponent<SphereCollider>();
            sphere.radius = 0.25f;
            sphere.isTrigger = true;
            auto& melee = prototype->addComponent<MeleeForward>();
            setField<int32_t>(melee, "MoveSpeed", 6);
            setField<float>(melee, "WaitBeforeDestroy", 1.0f);
            setField<int32_t>(melee, "Demage", 25);
        }
        return prototypes_.emplace(std::string(name), std::move(prototype)).first->second.get();
    }

private:
    // The map owns the prototypes, each behind a unique_ptr, so pointers handed out stay valid as
    // entries are added. std::less<> lets find() take a string_view without building a string.
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> prototypes_;
};

CombatWorld::CombatWorld() {
    mixer_ = &engine().addService(std::make_unique<RecordingMixer>());
    engine().addService(std::make_unique<AudioClipLibrary>(MALLARD_ASSET_DIR "/sounds"));
    engine().setSceneSource(std::make_unique<Templates>());
    duck_ = &standing("Duck");
    SceneObject& body = duck_->gameObject();
    body.addComponent<AudioSource>();
    SceneObject& model = modelOf(*duck_);
    clips_ = &model.addComponent<ClipPlayer>();
    clips_->playAutomatically = false;
    clips_->clips = {{"Peck"}, {"Power"}};
    animator_ = &model.addComponent<Animator>();
    AnimatorState idle, peck, power;
    idle.name = "Idle";
    peck.name = "Peck";
    peck.layer = 1;
    power.name = "Power";
    power.layer = 1;
    animator_->states = {idle, peck, power};
    auto& animation = body.addComponent<PlayerAnimationC>();
    animation.mainModel = &model;
    animation.attack = {"Peck"};
    animation.specialAttack = {"Power"};
    animation.setEnabled(false); // its locomotion choice plays no part here
    attacks_ = &body.addComponent<AttackBehaviour>();
    attacks_->attackDamage = 10;
    attacks_->SpecialMele = {"Projectile"};
    attacks_->Attacksound = {"duck_attack"};
    attacks_->SpecialSound = {"duck_power"};
}

HealthBehaviour& CombatWorld::enemy(const std::string& name, const glm::vec3& position) {
    // The given position is the point on the floor, while the capsule is placed 0.85 higher: y = 0
    // becomes 0.85, the height at which the duck is created too.
    CharacterController& capsule = character(name, position + glm::vec3(0.0f, 0.85f, 0.0f));
    SceneObject& o = capsule.gameObject();
    o.tag = "Enemy";
    auto& health = o.addComponent<HealthBehaviour>();
    health.health = kEnemyHealth;
    // Made a child of the enemy, so it is not among the roots that count() and first() search.
    auto& bar = object(name + "Bar", &o).addComponent<Slider>();
    bar.setRange(0.0f, static_cast<float>(kEnemyHealth));
    health.HealthBar = &bar;
    health.HitEffect = {"HitSpark"};
    return health;
}

void CombatWorld::press(const std::string& button) {
    input().setButton(button, true);
    // The button is let go after this step, so the release reaches the components in the next step
    // the caller makes.
    step();
    input().setButton(button, false);
}

int CombatWorld::sounds(std::string_view clip) const {
    return static_cast<int>(mixer_->oneShots(clip).size());
}

int CombatWorld::count(std::string_view name) {
    int n = 0;
    for (SceneObject* root : engine().roots())
        n += root->name == name ? 1 : 0;
    return n;
}

SceneObject* CombatWorld::first(std::string_view name) {
    // Gives the first match in root order, or null when there is none, so check count() before
    // using the result.
    for (SceneObject* root : engine().roots())
        if (root->name == name) return root;
    return nullptr;
}

} // namespace mallard::test
