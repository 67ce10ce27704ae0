/*
 * Builds the level that objective tests play in and moves the characters through it. The
 * constructor stores the level and equips the duck; tests then add items and trigger zones under
 * that level's root. Each walk moves a body by one displacement and steps one frame, so the
 * effects of entering or leaving can be checked right after the call.
 */
#include "ObjectiveScene.h"

#include "platform/anim/AnimationService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"

namespace mallard::test {
namespace {

const char* const kActions[] = {"Eat", "Drink", "Act"};

// The actions are clips of this fixture, not files: the animation service plays them like any other.
void addActionClips(ClipLibrary& library) {
    for (const char* action : kActions)
        library.add({.name = action, .lengthSeconds = 1.0f, .looping = false, .tracks = {}});
}

// Both players get the same action names, so a test can ask either of them for any action.
// Automatic playing is off, so that a clip heard of later was requested by the code under test.
void giveActions(SceneObject& model) {
    auto& clips = model.addComponent<ClipPlayer>();
    clips.playAutomatically = false;
    auto& animator = model.addComponent<Animator>();
    for (const char* action : kActions) {
        clips.clips.push_back({action});
        AnimatorState state;
        state.name = action;
        animator.states.push_back(state);
    }
}

} // namespace

// The duck gets its controller and sound source here, and two of its child models get the actions,
// so a test can swap models. The button starts hidden, as a checkpoint is expected to show it.
ObjectiveScene::ObjectiveScene(int32_t level) : LevelScene({.wireQuest = true}), level_(level) {
    storeLevel(level);
    addActionClips(engine().service<AnimationService>().clips());
    GameManager& gm = manager();
    SceneObject& player = *gm.Player;
    duck_ = &player.addComponent<CharacterController>();
    player.addComponent<AudioSource>();
    model_ = &player.child(1);
    giveActions(*model_);
    giveActions(player.child(3));
    SceneObject& button = engine().createObject("ActionButton", &gm.ButonsCanvas->gameObject());
    button.setActive(false);
    actionButton_ = &button.addComponent<Button>();
}

SceneObject& ObjectiveScene::levelRoot() {
    return *manager().Levels[static_cast<size_t>(level_)];
}

// Items start inactive; a caller that needs one switched on must do so itself.
SceneObject& ObjectiveScene::item(std::string name) {
    SceneObject& made = engine().createObject(std::move(name), &levelRoot());
    made.setActive(false);
    return made;
}

SceneObject& ObjectiveScene::addZone(std::string name, const glm::vec3& offset) {
    SceneObject& zone = engine().createObject(std::move(name), &levelRoot());
    // Switched off while its volume is made, so that it joins physics as a trigger.
    zone.setActive(false);
    zone.transform().localPosition = spawn() + offset;
    auto& box = zone.addComponent<BoxCollider>();
    box.size = glm::vec3(kZoneSize);
    box.isTrigger = true;
    box.isStatic = true;
    zone.setActive(true);
    return zone;
}

void ObjectiveScene::walkInto(const SceneObject& zone) {
    moveTo(*duck_, zone.transform().position());
}

void ObjectiveScene::walkOut() {
    moveTo(*duck_, spawn());
}

// The ally is set up at first use, 4 units from the spawn point along negative z, and kept for
// later calls. Scenes that never ask for it leave the mate untouched.
CharacterController& ObjectiveScene::ally() {
    if (!ally_) {
        SceneObject& mate = *manager().Mate;
        mate.setActive(true);
        mate.transform().localPosition = spawn() + glm::vec3(0.0f, 0.0f, -4.0f);
        ally_ = &mate.addComponent<CharacterController>();
    }
    return *ally_;
}

void ObjectiveScene::allyWalkInto(const SceneObject& zone) {
    moveTo(ally(), zone.transform().position());
}

// move() takes a displacement, not a target, hence the subtraction. Without the step the zone's
// enter and exit events would not yet have been handled.
void ObjectiveScene::moveTo(CharacterController& body, const glm::vec3& point) {
    body.move(point - body.transform().position());
    step();
}

glm::vec3 ObjectiveScene::spawn() {
    return manager().PlayerSpawnPosition[static_cast<size_t>(level_)]->transform().position();
}

} // namespace mallard::test
