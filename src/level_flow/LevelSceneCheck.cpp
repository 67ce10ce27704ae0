/*
 * Inspects a GameManager, the components beside it and the content of its levels, and changes none
 * of them. A single Gaps collector is handed from check to check, so the order of calls in
 * LevelSceneCheck::gaps is the order of the result. LevelTable decides which wiring is needed: a
 * cut scene or a flight component is asked for only where a row uses it. Where a check depends on
 * a reference or component that is unset, it returns without a line; for the components beside the
 * manager, checkSibling reports the absence itself.
 */
#include "level_flow/LevelSceneCheck.h"

#include "level_flow/CLProgress.h"
#include "level_flow/GameManager.h"
#include "level_flow/LevelTable.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "objectives/TriggerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "player/PlayerActive.h"
#include "player/PlayerFlyingBehaviour.h"

#include <algorithm>

using namespace mallard;

namespace {

constexpr int32_t kControlButtons = 5; // CfppButtons: the controls hide five of them

// The lines found, each once, in the order found.
class Gaps {
public:
    void add(std::string line) {
        // A repeated text is dropped and the first one keeps its place. The quest is asked once
        // per level, so a line that comes back the same for two levels is listed once.
        if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(std::move(line));
    }
    // A list that is too short and a slot left unset give the same line. With count 20 and 18
    // filled entries, 18 and 19 are reported; entries beyond count are not looked at. The size
    // test must come first, since it guards the indexing.
    template <class T> void entries(const std::vector<Ref<T>>& list, int32_t count, const char* field) {
        for (int32_t i = 0; i < count; ++i)
            if (static_cast<size_t>(i) >= list.size() || !list[static_cast<size_t>(i)])
                add("GameManager." + std::string(field) + " has no entry " + std::to_string(i));
    }
    // Moves the lines out, so it is called once, after the last check.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

// Takes the flag as a member pointer and stops at the first row that sets it; for takesFlightAway
// that is level 2.
bool anyLevel(bool LevelRow::*flag) {
    for (int32_t level = 0; level <= LevelTable::kLastLevel; ++level)
        if (LevelTable::row(level).*flag) return true;
    return false;
}

void checkCutScenes(const GameManager& gm, Gaps& gaps) {
    for (int32_t level = 0; level <= LevelTable::kLastLevel; ++level) {
        // CutSceneNo is indexed by level, not by a running count of cut scenes. Levels 0 to 2 have
        // none, so their records may stay empty, while level 19 has one and needs the list to
        // reach 20 entries.
        if (!LevelTable::row(level).opensWithCutScene) continue;
        const auto index = static_cast<size_t>(level);
        if (index >= gm.CutSceneNo.size() || !gm.CutSceneNo[index].StartPoint || !gm.CutSceneNo[index].TargetPoint)
            gaps.add("GameManager.CutSceneNo has no start and target point for level " + std::to_string(level) +
                     "; the objective panel is shown without the opening cut scene");
    }
}

// The canvas's child count sets how many pages the list must hold, so adding a page to the canvas
// without listing it shows up as a gap.
void checkTutorial(const GameManager& gm, Gaps& gaps) {
    if (gm.TutorialCanvas)
        gaps.entries(gm.TutorialPanel, gm.TutorialCanvas->gameObject().childCount(), "TutorialPanel");
}

void checkPlayer(const GameManager& gm, Gaps& gaps) {
    // The flight component matters only because some row switches it off; with no such row a
    // player without it would be no gap.
    if (!gm.Player || !anyLevel(&LevelRow::takesFlightAway)) return;
    const auto* flight = gm.Player->getComponent<PlayerFlyingBehaviour>();
    if (!flight)
        gaps.add("GameManager: the Player object \"" + gm.Player->name +
                 "\" has no PlayerFlyingBehaviour to switch off");
    else if (!flight->FlyIn)
        gaps.add("PlayerFlyingBehaviour on \"" + gm.Player->name + "\" has no FlyIn button to hide");
}

void checkFade(const GameManager& gm, Gaps& gaps) {
    if (gm.FadeImage && !gm.FadeImage->gameObject().getComponent<CanvasGroup>())
        gaps.add("GameManager.FadeImage \"" + gm.FadeImage->gameObject().name + "\" has no CanvasGroup to fade");
}

template <class T> void checkSibling(const GameManager& gm, const char* typeName, Gaps& gaps) {
    if (!gm.getComponent<T>())
        gaps.add("GameManager on \"" + gm.gameObject().name + "\" needs a " + std::string(typeName));
}

void checkSuccessView(const GameManager& gm, Gaps& gaps) {
    // The first of the alternative players is the one played.
    const auto* players = gm.getComponent<PlayerActive>();
    // The tests run from left to right and each guards the next: front() needs a non-empty list,
    // and childCount() needs a live player.
    if (players && (players->Player.empty() || !players->Player.front() || players->Player.front()->childCount() == 0))
        gaps.add("GameManager: no success view, the active player of PlayerActive has no first child");
}

// Goal zones and checkpoints anywhere in a level's content, active or not.
void checkContent(const SceneObject& object, int32_t level, Gaps& gaps) {
    const std::string where = "level " + std::to_string(level) + ": ";
    if (const auto* zone = object.getComponent<TriggerScript>())
        if (auto gap = zone->markerGap()) gaps.add(where + *gap);
    if (const auto* checkpoint = object.getComponent<DirectionCheckpoint>())
        if (auto gap = checkpoint->drinkGap()) gaps.add(where + "checkpoint \"" + object.name + "\": " + *gap);
    // Goes depth first with the parent ahead of its children, so the lines follow the object
    // hierarchy.
    for (int i = 0; i < object.childCount(); ++i)
        checkContent(object.child(i), level, gaps);
}

void checkLevelContent(const GameManager& gm, Gaps& gaps) {
    // Unset slots are passed over here because the entries check on Levels has already listed
    // them.
    for (size_t level = 0; level < gm.Levels.size(); ++level)
        if (gm.Levels[level]) checkContent(*gm.Levels[level], static_cast<int32_t>(level), gaps);
}

void checkQuest(const GameManager& gm, Gaps& gaps) {
    const auto* quest = gm.getComponent<QuestGame>();
    // A missing QuestGame already has its line from checkSibling.
    if (!quest) return;
    for (int32_t level = 0; level <= LevelTable::kLastLevel; ++level)
        for (std::string& gap : quest->gaps(level))
            gaps.add(std::move(gap));
}

} // namespace

std::vector<std::string> LevelSceneCheck::gaps(const GameManager& manager) {
    Gaps gaps;
    gaps.entries(manager.Levels, LevelTable::kLevelCount, "Levels");
    gaps.entries(manager.PlayerSpawnPosition, LevelTable::kLevelCount, "PlayerSpawnPosition");
    gaps.entries(manager.CfppButtons, kControlButtons, "CfppButtons");
    checkPlayer(manager, gaps);
    checkFade(manager, gaps);
    checkTutorial(manager, gaps);
    checkCutScenes(manager, gaps);
    checkSibling<CLProgress>(manager, "CLProgress", gaps);
    checkSibling<TriggerScript>(manager, "TriggerScript", gaps);
    checkSibling<QuestGame>(manager, "QuestGame", gaps);
    checkSibling<PlayerActive>(manager, "PlayerActive", gaps);
    checkSibling<AudioSource>(manager, "AudioSource", gaps);
    checkSuccessView(manager, gaps);
    checkLevelContent(manager, gaps);
    checkQuest(manager, gaps);
    return gaps.take();
}
