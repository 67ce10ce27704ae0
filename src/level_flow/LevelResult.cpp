#include "level_flow/LevelResult.h"

#include "level_flow/GameManager.h"
#include "level_flow/LevelProgress.h"
#include "level_flow/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealthBehaviour.h"

#include <algorithm>
#include <cmath>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(
    LevelResult,
    {.fields = {field<&LevelResult::SuccessText>("SuccessText"), field<&LevelResult::Stars>("Stars"),
                field<&LevelResult::StarOn>("StarOn"), field<&LevelResult::StarOff>("StarOff"),
                field<&LevelResult::FailReason>("FailReason"), field<&LevelResult::PlayControls>("PlayControls")}});

int32_t LevelResult::starsFor(float seconds, float parSeconds) {
    if (seconds <= parSeconds) return 3;
    return seconds <= 2.0f * parSeconds ? 2 : 1;
}

std::string LevelResult::bestTimeKey(int32_t level) {
    return "Best.Time." + std::to_string(level);
}

std::string LevelResult::bestStarsKey(int32_t level) {
    return "Best.Stars." + std::to_string(level);
}

std::string LevelResult::clock(int32_t seconds) {
    const int32_t s = std::max(seconds, 0);
    const std::string rest = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (rest.size() < 2 ? "0" : "") + rest;
}

void LevelResult::update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (PlayControls && PlayControls->activeInHierarchy()) played_ += time().deltaTime;
    if (gm->SkipBox && gm->SkipBox->gameObject().activeSelf()) skipOffered_ = true;
    if (gm->successbool && !successShown_) {
        successShown_ = true;
        showSuccess();
    }
    const bool failed = gm->FailedBox && gm->FailedBox->gameObject().activeSelf();
    if (failed && !failureShown_ && FailReason) FailReason->text = failureReason();
    failureShown_ = failed;
}

std::string LevelResult::failureReason() const {
    // A declined skip shows the panel again after the first reason.
    if (skipOffered_) return "You chose not to skip the level.";
    const GameManager& gm = *GameManager::Instance;
    const PlayerHealthBehaviour* health = gm.Player ? gm.Player->getComponent<PlayerHealthBehaviour>() : nullptr;
    if (!gm.Player || !gm.Player->activeInHierarchy() || (health && health->health <= 0.0f))
        return "Your duck lost all its health.";
    if (gm.TimeCount <= 0.0f) return "Time ran out.";
    return "The level was lost.";
}

void LevelResult::showSuccess() {
    const GameManager& gm = *GameManager::Instance;
    const LevelProgress* progress = getComponent<LevelProgress>();
    const auto seconds = static_cast<int32_t>(std::lround(played_));
    const int32_t stars = starsFor(played_, progress ? progress->parSeconds() : 0.0f);
    SettingsStore& store = engine().service<SettingsStore>();
    const std::string timeKey = bestTimeKey(gm.ID), starsKey = bestStarsKey(gm.ID);
    const int32_t bestBefore = store.getInt(timeKey); // 0: never won
    if (bestBefore == 0 || seconds < bestBefore) store.setInt(timeKey, std::max(seconds, 1));
    if (stars > store.getInt(starsKey)) store.setInt(starsKey, stars);
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->sprite = static_cast<int32_t>(i) < stars ? StarOn : StarOff;
    if (!SuccessText) return;
    std::string line = "Time " + clock(seconds);
    if (bestBefore > 0) line += "   Best " + clock(std::min(bestBefore, seconds));
    SuccessText->text = line + "   +" + std::to_string(StoredProgress::kLevelReward) + " coins";
}
