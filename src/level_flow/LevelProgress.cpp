#include "level_flow/LevelProgress.h"

#include "level_flow/GameManager.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "objectives/TriggerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <numbers>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(LevelProgress, {.fields = {field<&LevelProgress::ProgressText>("ProgressText").required(),
                                                    field<&LevelProgress::CoinsText>("CoinsText"),
                                                    field<&LevelProgress::Arrow>("Arrow"),
                                                    field<&LevelProgress::ArrowSprites>("ArrowSprites"),
                                                    field<&LevelProgress::PlayCamera>("PlayCamera"),
                                                    field<&LevelProgress::PlayControls>("PlayControls"),
                                                    field<&LevelProgress::ArrowMargin>("ArrowMargin")}});

namespace {

std::string wordOf(const std::string& name) {
    std::string word = name;
    while (!word.empty() && std::isdigit(static_cast<unsigned char>(word.back())))
        word.pop_back();
    return word;
}

template <class T, class F> void eachIn(SceneObject& object, F&& f) {
    if (T* c = object.getComponent<T>()) f(*c);
    for (int i = 0; i < object.childCount(); ++i)
        eachIn<T>(object.child(i), f);
}

} // namespace

void LevelProgress::collect(SceneObject& root, const glm::vec3& spawn) {
    steps_.clear();
    goals_.clear();
    glm::vec3 at = spawn;
    float way = 0.0f, tasks = 0.0f;
    const auto visit = [&](const glm::vec3& next, float seconds) {
        way += glm::distance(at, next);
        at = next;
        tasks += seconds;
    };
    // Checkpoints in content order; one step per run of equal names ("Wood1", "Wood2", then "Stone1").
    eachIn<DirectionCheckpoint>(root, [&](DirectionCheckpoint& checkpoint) {
        // A drinking spot is named after what is drunk; the player is told to drink.
        const std::string word = checkpoint.Drinking ? "Drink" : wordOf(checkpoint.gameObject().name);
        if (steps_.empty() || steps_.back().word != word) steps_.push_back({word, {}});
        steps_.back().checkpoints.emplace_back(checkpoint);
        visit(checkpoint.transform().position(), kParStepSeconds);
    });
    eachIn<TriggerScript>(root, [&](TriggerScript& zone) {
        goals_.emplace_back(zone.gameObject());
        visit(zone.transform().position(), 0.0f);
    });
    for (const Ref<SceneObject>& enemy : questEnemies())
        if (enemy) visit(enemy->transform().position(), kParFightSeconds);
    par_ = way / kParSpeed + tasks;
}

const std::vector<Ref<SceneObject>>& LevelProgress::questEnemies() const {
    static const std::vector<Ref<SceneObject>> none;
    const QuestGame* quest = getComponent<QuestGame>();
    const GameManager* gm = GameManager::Instance.get();
    if (!quest || !gm || gm->ID < 0 || static_cast<size_t>(gm->ID) >= quest->QID.size()) return none;
    return quest->QID[static_cast<size_t>(gm->ID)].Enemies;
}

bool LevelProgress::done(const Ref<DirectionCheckpoint>& checkpoint) {
    // Done checkpoints go, or have shown the next one.
    return !checkpoint || (checkpoint->NextParticle && checkpoint->NextParticle->activeSelf());
}

std::string LevelProgress::describe(std::optional<glm::vec3>& target) const {
    for (const Step& step : steps_) {
        int taken = 0;
        for (const Ref<DirectionCheckpoint>& checkpoint : step.checkpoints) {
            if (done(checkpoint)) {
                ++taken;
            } else if (!target && checkpoint->gameObject().activeInHierarchy()) {
                target = checkpoint->transform().position();
            }
        }
        if (taken < static_cast<int>(step.checkpoints.size()))
            return step.word + " " + std::to_string(taken) + "/" + std::to_string(step.checkpoints.size());
    }
    if (const auto& enemies = questEnemies(); !enemies.empty()) {
        for (const Ref<SceneObject>& enemy : enemies)
            if (!target && enemy && enemy->activeInHierarchy()) target = enemy->transform().position();
        return "Enemies left: " + std::to_string(std::max(getComponent<QuestGame>()->value, 0));
    }
    for (const Ref<SceneObject>& goal : goals_)
        if (goal && goal->activeInHierarchy()) {
            target = goal->transform().position();
            return "Reach home";
        }
    return {};
}

void LevelProgress::pointArrow(const std::optional<glm::vec3>& target) {
    if (!Arrow) return;
    SceneObject& arrow = Arrow->gameObject();
    const bool playing = PlayControls && PlayControls->activeInHierarchy();
    if (!target || !playing || !PlayCamera || !PlayCamera->gameObject().activeInHierarchy()) {
        arrow.setActive(false);
        return;
    }
    const glm::vec2 canvas = engine().service<UiService>().canvasSize();
    const glm::vec4 clip =
        PlayCamera->projectionMatrix(canvas.x / canvas.y) * PlayCamera->viewMatrix() * glm::vec4(*target, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / std::max(std::abs(clip.w), 1e-4f);
    const bool behind = clip.w <= 0.0f;
    if (!behind && std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f) {
        arrow.setActive(false); // in sight: no arrow
        return;
    }
    if (behind) ndc = -ndc; // behind the camera: the way to turn
    if (glm::length(ndc) < 1e-4f) ndc = {0.0f, -1.0f};
    // Along that direction from the centre to the edge of the margin box.
    const glm::vec2 half = glm::max(canvas * 0.5f - ArrowMargin, glm::vec2(1.0f));
    const float reach = std::min(half.x / std::max(std::abs(ndc.x), 1e-4f), half.y / std::max(std::abs(ndc.y), 1e-4f));
    const glm::vec2 at = canvas * 0.5f + ndc * reach;
    if (auto* rect = arrow.getComponent<RectTransform>()) rect->position = {at.x, at.y};
    if (!ArrowSprites.empty()) {
        const float turn = std::atan2(ndc.y, ndc.x) / (2.0f * std::numbers::pi_v<float>);
        const auto slices = static_cast<int>(ArrowSprites.size());
        const int slice = (static_cast<int>(std::lround(turn * static_cast<float>(slices))) % slices + slices) % slices;
        Arrow->sprite = ArrowSprites[static_cast<size_t>(slice)];
    }
    arrow.setActive(true);
}

void LevelProgress::update() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // On a change only: the coin button (WatchVideo) writes its own total there between level rewards.
    if (CoinsText && gm->T_Score != coinsShown_) {
        coinsShown_ = gm->T_Score;
        CoinsText->text = std::to_string(gm->T_Score);
    }
    const SceneObject* root = gm->ID >= 0 && static_cast<size_t>(gm->ID) < gm->Levels.size()
                                  ? gm->Levels[static_cast<size_t>(gm->ID)].get()
                                  : nullptr;
    if (!root || !root->activeInHierarchy()) return;
    if (level_ != gm->ID) {
        level_ = gm->ID;
        const auto id = static_cast<size_t>(gm->ID);
        const SceneObject* spawn = id < gm->PlayerSpawnPosition.size() ? gm->PlayerSpawnPosition[id].get() : nullptr;
        collect(*gm->Levels[id], spawn ? spawn->transform().position() : glm::vec3(0.0f));
    }
    std::optional<glm::vec3> target;
    line_ = describe(target);
    ProgressText->text = line_;
    pointArrow(target);
}
