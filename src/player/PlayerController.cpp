#include "player/PlayerController.h"

#include "level_flow/GameManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/input/TouchInput.h"
#include "player/PlayerAnimationC.h"

#include <cassert>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(PlayerController, {.fields = {field<&PlayerController::GameManage>("GameManage").required(),
                                                       field<&PlayerController::Swim>("Swim"),
                                                       field<&PlayerController::Player>("Player").required()}});

namespace {

bool isPlayerOrAlly(const SceneObject& body) {
    return body.compareTag("Player") || body.compareTag("Ally");
}

} // namespace

void PlayerController::start() {
    Instance = this;
}

void PlayerController::update() {
    if (engine().service<TouchInput>().buttonDown("Eating")) Eating();
}

// Runs for each staying body, so the model's height is set again and again during a swim. Swim
// becomes true even when floatModel() finds no model to hold.
void PlayerController::onTriggerStay(SceneObject& other) {
    if (!isPlayerOrAlly(other)) return;
    floatModel();
    Log::info("In Stay Condition");
    Swim = true;
}

void PlayerController::onTriggerExit(SceneObject& other) {
    if (!isPlayerOrAlly(other)) return;
    Log::info("In Exit Condition");
    Swim = false;
}

// The player's model floats whichever body is in the water, an ally's included; only its height changes.
void PlayerController::floatModel() {
    assert(Player && "PlayerController.Player is required");
    auto* creature = Player->getComponent<CreatureInputController>();
    if (!creature || !creature->mainModel) {
        gaps_.error(describe() + ": Player \"" + Player->path() +
                    "\" has no CreatureInputController with a mainModel; no model is held at the water's height");
        return;
    }
    Transform& model = creature->mainModel->transform();
    const glm::vec3 at = model.position();
    // x and z go back as read: a model at (3, 0.5, 7) moves to (3, -2.4, 7).
    model.setPosition({at.x, kSwimModelHeight, at.z});
}

// Works anywhere, near a checkpoint or not: it only hides the stick for a while and plays the feed clip.
void PlayerController::Eating() {
    assert(GameManage && "PlayerController.GameManage is required");
    auto* gm = manager_.find(*this, *GameManage);
    if (!gm) return;
    gm->HideGameGUI();
    auto* animation = animation_.find(*this);
    if (ClipPlayer* clips = animation ? animation->clipPlayer() : nullptr) {
        clips->play(animation->jump.name);
        clips->setLayer(animation->jump.name, kFeedLayer);
    }
    gm->invoke<&GameManager::ShowGameGUI>(kShowGameGUISeconds);
}
