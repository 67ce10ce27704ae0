#include "objectives/TriggerScript.h"

#include "level_flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

#include <cassert>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(TriggerScript, {.methods = {method<&TriggerScript::StayinParking>("StayinParking")}});

void TriggerScript::start() {
    manager();
}

void TriggerScript::onTriggerEnter(SceneObject& other) {
    if (!other.compareTag("Player")) return;
    StayinParking();
    GameManager* gm = manager();
    if (!gm) return;
    gm->HideGameGUI();
    // Only the canvas component goes off; its object stays active.
    assert(gm->RCCCanvas && "GameManager.RCCCanvas is required");
    gm->RCCCanvas->setEnabled(false);
    if (auto* marker = getComponent<ParticleSystem>())
        marker->stop(true);
    else
        Log::error(*markerGap());
}

std::optional<std::string> TriggerScript::markerGap() const {
    if (getComponent<ParticleSystem>()) return {};
    return "goal zone \"" + gameObject().name + "\" carries no ParticleSystem to stop";
}

void TriggerScript::StayinParking() {
    GameManager* gm = manager();
    if (!gm) return;
    gm->OnSuccessCam();
    gm->invoke<&GameManager::LevelComplete>(kLevelCompleteSeconds);
    gm->invoke<&GameManager::OffSuccessCam>(kOffSuccessCamSeconds);
    gm->invoke<&GameManager::ShowSuccessBox>(kShowSuccessBoxSeconds);
}

// Can return null after logging, so callers test the result.
GameManager* TriggerScript::manager() {
    // Looked up again if the sequence runs before this component's start step.
    if (!GM) GM = engine().findFirstOfType<GameManager>();
    if (!GM) Log::error("TriggerScript on \"" + gameObject().name + "\" found no active GameManager");
    return GM.get();
}
