#include "objectives/QuestGame.h"

#include "level_flow/GameManager.h"
#include "level_flow/LevelTable.h"
#include "objectives/TriggerScript.h"
#include "platform/core/Engine.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/creature/OrbitCamera.h"
#include "platform/render/MaterialLibrary.h"
#include "player/PlayerAnimationC.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace mallard;

using QG = QuestGame;
MALLARD_DEFINE_RECORD(QG::QuestID, "QuestID", field<&QG::QuestID::Enemies>("Enemies"));

MALLARD_DEFINE_COMPONENT(
    QuestGame,
    {.fields = {field<&QG::Player>("Player"), field<&QG::Player_mate>("Player_mate"), field<&QG::Maincam>("Maincam"),
                field<&QG::water>("water"), field<&QG::prev_angle>("prev_angle"),
                field<&QG::player_material>("player_material"), field<&QG::player_texture>("player_texture"),
                field<&QG::LevelID>("LevelID"), field<&QG::QID>("QID"), field<&QG::value>("value")},
     .methods = {method<&QG::RemaningEnemies>("RemaningEnemies")}});

namespace {

// How a level changes the shared world when it starts, in the order the changes are made.
struct QuestRow {
    bool swapsModel = false;    // the duck shows child 3 in place of child 1
    bool showsNewFirst = false; // child 3 is shown before child 1 is hidden
    bool hidesMate = false;
    bool closeCamera = false;   // the orbit camera comes close, for the smaller model
    bool movesWater = false;    // the water body stands at prev_angle
    size_t texture = 0;         // the element of player_texture
    bool lateLastEnemy = false; // the third enemy shows once one kill is left
};

constexpr QuestRow kLateEnemy{.lateLastEnemy = true};
constexpr QuestRow kWater{.movesWater = true};
constexpr QuestRow kWaterSecondTexture{.movesWater = true, .texture = 1};

// A row's place is its level index: 4 and 5 show the third enemy late, 7 to 9 swap the model, 10
// to 19 move the water, and 15 to 17 of these also take texture 1. Inserting a row shifts the
// levels after it.
constexpr std::array<QuestRow, LevelTable::kLevelCount> kRows{{
    {},
    {},
    {},
    {},
    kLateEnemy,
    kLateEnemy,
    {},
    {.swapsModel = true, .showsNewFirst = true, .hidesMate = true, .closeCamera = true},
    {.swapsModel = true, .hidesMate = true, .closeCamera = true},
    {.swapsModel = true, .closeCamera = true},
    kWater,
    kWater,
    kWater,
    kWater,
    kWater,
    kWaterSecondTexture,
    kWaterSecondTexture,
    kWaterSecondTexture,
    kWater,
    kWater,
}};

// Child indexes under Player. modelGap() asks for more than kSwappedModel children, so both
// indexes exist before swapModel() uses them.
constexpr int kUsualModel = 1;
constexpr int kSwappedModel = 3;
constexpr float kCloseDistance = 2.9f;
constexpr float kCloseTargetHeight = 0.6f;
constexpr size_t kLateEnemyIndex = 2; // the third entry of the level's enemies

using Gap = std::optional<std::string>;

// The range check comes before the cast, because a negative level turned into size_t would become
// a huge index.
const QuestRow* rowOf(int32_t level) {
    return level >= 0 && level <= LevelTable::kLastLevel ? &kRows[static_cast<size_t>(level)] : nullptr;
}

// Bounded by the size of QID and not by the level table, so a valid level can still have no entry
// here. The pointer leads into QID and holds only while that vector is not resized.
const QuestGame::QuestID* questOf(const QuestGame& quest, int32_t level) {
    return level >= 0 && static_cast<size_t>(level) < quest.QID.size() ? &quest.QID[static_cast<size_t>(level)]
                                                                       : nullptr;
}

// Each step's gap is what keeps that step from being made; the set-up and the scene check share them.
Gap modelGap(const QuestGame& quest) {
    // The null test stands first because the later ones read through the pointer.
    const SceneObject* player = quest.Player.get();
    if (!player || player->childCount() <= kSwappedModel || !player->getComponent<CreatureInputController>() ||
        !player->getComponent<PlayerAnimationC>())
        return "QuestGame.Player must be the duck with four children, a CreatureInputController and a "
               "PlayerAnimationC";
    return {};
}

Gap mateGap(const QuestGame& quest) {
    if (!quest.Player_mate) return "QuestGame.Player_mate is not set";
    return {};
}

Gap cameraGap(const QuestGame& quest) {
    if (!quest.Maincam || !quest.Maincam->getComponent<OrbitCamera>())
        return "QuestGame.Maincam must carry the OrbitCamera";
    return {};
}

Gap waterGap(const QuestGame& quest) {
    if (!quest.water || !quest.prev_angle) return "QuestGame.water and prev_angle must both be set";
    return {};
}

// The element comes from the level's row: level 16 asks for element 1 and so needs two textures,
// while a row left at 0 needs one.
Gap textureGap(const QuestGame& quest, size_t element) {
    if (quest.player_material.empty()) return "QuestGame.player_material is not set";
    if (element >= quest.player_texture.size())
        return "QuestGame.player_texture has no element " + std::to_string(element);
    if (!quest.engine().findService<MaterialLibrary>()) return "QuestGame finds no MaterialLibrary for the texture";
    return {};
}

// An entry without enemies is no gap by itself. Only a late-enemy row asks for more: at least
// three entries, with the third one set.
Gap enemiesGap(const QuestGame& quest, int32_t level, bool lateLastEnemy) {
    const QuestGame::QuestID* entry = questOf(quest, level);
    if (!entry) return "QuestGame.QID has no entry for level " + std::to_string(level);
    if (lateLastEnemy && (entry->Enemies.size() <= kLateEnemyIndex || !entry->Enemies[kLateEnemyIndex]))
        return "QuestGame.QID[" + std::to_string(level) + "].Enemies has no third enemy to show late";
    return {};
}

// Asks only for what the row uses. The enemies and texture checks are unconditional, because even
// an empty row counts kills and sets a texture.
std::vector<Gap> gapsOf(const QuestGame& quest, int32_t level, const QuestRow& row) {
    std::vector<Gap> gaps{enemiesGap(quest, level, row.lateLastEnemy)};
    if (row.swapsModel) gaps.push_back(modelGap(quest));
    if (row.hidesMate) gaps.push_back(mateGap(quest));
    if (row.closeCamera) gaps.push_back(cameraGap(quest));
    if (row.movesWater) gaps.push_back(waterGap(quest));
    gaps.push_back(textureGap(quest, row.texture));
    return gaps;
}

void report(const QuestGame& quest, const std::string& gap) {
    Log::error(quest.describe() + ": " + gap);
}

// Makes a step, or says what keeps it from being made.
template <class Step> void make(const QuestGame& quest, const Gap& gap, Step step) {
    // The step runs only on an empty gap, which is why the lambdas passed in dereference their
    // references without tests of their own.
    if (gap)
        report(quest, *gap);
    else
        step();
}

// Call only after modelGap() has returned nothing. Both components are pointed at the new child
// too; otherwise their mainModel would still name whatever it named before the swap.
void swapModel(QuestGame& quest, bool showsNewFirst) {
    SceneObject& player = *quest.Player;
    SceneObject& swapped = player.child(kSwappedModel);
    // With showsNewFirst both children are active for a moment; without it, neither is.
    if (showsNewFirst) swapped.setActive(true);
    player.child(kUsualModel).setActive(false);
    if (!showsNewFirst) swapped.setActive(true);
    player.getComponent<CreatureInputController>()->mainModel = &swapped;
    player.getComponent<PlayerAnimationC>()->mainModel = &swapped;
}

// Steps are guarded one by one, so a missing camera is reported while the water and the texture
// are still set.
void setUpLevel(QuestGame& quest, const QuestRow& row) {
    if (row.swapsModel) make(quest, modelGap(quest), [&] { swapModel(quest, row.showsNewFirst); });
    if (row.hidesMate) make(quest, mateGap(quest), [&] { quest.Player_mate->setActive(false); });
    if (row.closeCamera)
        make(quest, cameraGap(quest), [&] {
            auto& camera = *quest.Maincam->getComponent<OrbitCamera>();
            camera.distance = kCloseDistance;
            camera.targetHeight = kCloseTargetHeight;
        });
    // Only the place: the water keeps its rotation.
    if (row.movesWater)
        make(quest, waterGap(quest),
             [&] { quest.water->transform().setPosition(quest.prev_angle->transform().position()); });
    // Made for every row: one that names no texture sets element 0, so the material does not
    // depend on what it held before.
    make(quest, textureGap(quest, row.texture), [&] {
        quest.engine().service<MaterialLibrary>().setMainTexture(quest.player_material,
                                                                 quest.player_texture[row.texture].name);
    });
}

} // namespace

void QuestGame::start() {
    auto* gm = need<GameManager>(*this, "the level is not read, so no quest is set");
    if (!gm) return;
    LevelID = gm->ID;
    const QuestRow* row = rowOf(LevelID);
    if (!row) {
        report(*this, "level " + std::to_string(LevelID) + " is not one of the game's levels");
        return;
    }
    // A missing entry counts as an empty group: the level is won by the first death.
    const QuestID* quest = questOf(*this, LevelID);
    value = quest ? static_cast<int32_t>(quest->Enemies.size()) : 0;
    if (Gap gap = enemiesGap(*this, LevelID, row->lateLastEnemy)) report(*this, *gap);
    setUpLevel(*this, *row);
}

void QuestGame::RemaningEnemies() {
    --value;
    const QuestRow* row = rowOf(LevelID);
    if (value == 1 && row && row->lateLastEnemy) {
        const QuestID* quest = questOf(*this, LevelID);
        if (Gap gap = enemiesGap(*this, LevelID, true))
            report(*this, *gap);
        else
            quest->Enemies[kLateEnemyIndex]->setActive(true);
    }
    if (value > 0) return;
    // Unguarded like the sequence itself: every further death wins again.
    if (auto* sequence = sequence_.find(*this)) sequence->StayinParking();
}

// Takes the level as an argument instead of reading LevelID, so a level can be checked without
// start() having run. An empty result means no gap was found.
std::vector<std::string> QuestGame::gaps(int32_t level) const {
    std::vector<std::string> found;
    const QuestRow* row = rowOf(level);
    if (!row) return {"level " + std::to_string(level) + " is not one of the game's levels"};
    for (const Gap& gap : gapsOf(*this, level, *row))
        if (gap) found.push_back(*gap);
    return found;
}
