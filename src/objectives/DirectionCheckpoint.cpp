#include "objectives/DirectionCheckpoint.h"

#include "level_flow/GameManager.h"
#include "objectives/TriggerScript.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Needed.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/ui/Image.h"

#include <cassert>

using namespace mallard;

using DC = DirectionCheckpoint;
// The method names listed here are the strings that connect and invoke use below, so renaming a
// method means changing those strings too.
MALLARD_DEFINE_COMPONENT(
    DirectionCheckpoint,
    {.fields = {field<&DC::Eating>("Eating"), field<&DC::Drinking>("Drinking"), field<&DC::b_Animator>("b_Animator"),
                field<&DC::NextParticle>("NextParticle"), field<&DC::OnObject>("OnObject"),
                field<&DC::Player>("Player"), field<&DC::mainModel>("mainModel"), field<&DC::OnItems>("OnItems"),
                field<&DC::OffItems>("OffItems"), field<&DC::GM>("GM").required(), field<&DC::ActionAnim>("ActionAnim"),
                field<&DC::ActionButton>("ActionButton"), field<&DC::PlayerCanvas>("PlayerCanvas"),
                field<&DC::EatSound>("EatSound")},
     .methods = {method<&DC::CheckPointTask>("CheckPointTask"), method<&DC::ItemChange>("ItemChange")}});

namespace {

// Seconds after the action starts.
constexpr float kDrinkItemSeconds = 0.6f;
constexpr float kRemoveLastSeconds = 1.0f;
// Serves both the item switch and the removal of an eating checkpoint that has a successor, so the
// two stay together.
constexpr float kEatItemSeconds = 2.0f;
constexpr float kShowControlsSeconds = 2.0f;
constexpr float kEatShowControlsSeconds = 2.5f;

constexpr int32_t kActionLayer = 2;   // the action clip plays over the duck's walk and swim clips
constexpr int32_t kReusableLevel = 4; // its animated intermediate checkpoints, eating spots aside, stay in place
constexpr float kSoundVolume = 1.0f;
constexpr UiColor kDrinkTint{.r = 0.0f, .g = 0.0f, .b = 1.0f, .a = 1.0f};

} // namespace

void DirectionCheckpoint::start() {
    // The flag is static, so the start of one checkpoint clears it for all of them.
    success_cond = false;
}

void DirectionCheckpoint::onTriggerEnter(SceneObject& other) {
    if (!other.compareTag("Player")) return;
    Player = &other;
    auto* creature = other.getComponent<CreatureInputController>();
    mainModel = creature ? creature->mainModel : Ref<SceneObject>{};
    if (!creature) report("the player \"" + other.name + "\" has no CreatureInputController");
    if (!ActionButton) {
        CheckPointTask();
        return;
    }
    ActionButton->gameObject().setActive(true);
    armed_ = ActionButton->connect(*this, methodName<&DirectionCheckpoint::CheckPointTask>());
}

void DirectionCheckpoint::onTriggerExit(SceneObject& other) {
    if (!other.compareTag("Player") || !ActionButton) return;
    ActionButton->gameObject().setActive(false);
    armed_.reset();
}

void DirectionCheckpoint::CheckPointTask() {
    // The button goes, but its listener stays until the duck leaves.
    if (ActionButton) ActionButton->gameObject().setActive(false);
    // The clip alone picks the path; Eating and Drinking only vary what happens within it.
    if (ActionAnim.empty())
        passMarker();
    else
        animatedAction();
}

// Because OffItems comes second, an object named in both lists ends up switched off.
void DirectionCheckpoint::ItemChange() {
    for (const Ref<SceneObject>& item : OnItems)
        switchItem(item, true, "OnItems");
    for (const Ref<SceneObject>& item : OffItems)
        switchItem(item, false, "OffItems");
}

void DirectionCheckpoint::passMarker() {
    if (!NextParticle) {
        // The goal flag stays as it is: the level-won sequence sees to the controls.
        winLevel();
        return;
    }
    NextParticle->setActive(true);
    if (!Eating && !Drinking) playEatSound();
    manager().ShowGameGUI();
    engine().destroy(gameObject());
}

void DirectionCheckpoint::animatedAction() {
    GameManager& gm = manager();
    playEatSound();
    if (Eating) {
        if (OnObject) invoke<&DirectionCheckpoint::ItemChange>(kEatItemSeconds);
        gm.invoke<&GameManager::ShowGameGUI>(kEatShowControlsSeconds);
    }
    if (Drinking) {
        showDrinkCanvas();
        gm.invoke<&GameManager::ShowGameGUI>(kShowControlsSeconds);
        if (OnObject) invoke<&DirectionCheckpoint::ItemChange>(kDrinkItemSeconds);
    }
    playActionAnimation();
    gm.HideGameGUI();
    if (!Eating && !Drinking) {
        gm.invoke<&GameManager::ShowGameGUI>(kShowControlsSeconds);
        if (OnObject) ItemChange();
    }
    if (NextParticle)
        revealNext();
    else
        finishChain();
}

void DirectionCheckpoint::revealNext() {
    NextParticle->setActive(true);
    if (Eating) {
        // Removed right after the item switch due at the same moment, which was asked for first.
        engine().destroy(gameObject(), kEatItemSeconds);
        return;
    }
    // A plain animated checkpoint thus starts its sound twice in one frame.
    if (!Drinking) playEatSound();
    if (GameManager::Instance && GameManager::Instance->ID == kReusableLevel) return;
    manager().invoke<&GameManager::ShowGameGUI>(0.0f);
    engine().destroy(gameObject());
}

void DirectionCheckpoint::finishChain() {
    // Switches the items now, whatever OnObject says: winLevel removes the checkpoint after 1.0
    // second, before the 2.0 second switch of an eating action would be due.
    ItemChange();
    success_cond = true;
    winLevel();
}

void DirectionCheckpoint::winLevel() {
    if (auto* sequence = need<TriggerScript>(*this, manager().gameObject(), "the level is not won"))
        sequence->StayinParking();
    engine().destroy(gameObject(), kRemoveLastSeconds);
}

// b_Animator chooses between two playback components, and the model comes from a different moment
// in each case. A missing part is only logged, so the rest of the action goes on without the
// animation.
void DirectionCheckpoint::playActionAnimation() {
    const std::string& clip = ActionAnim.name;
    if (b_Animator) {
        // The model the duck showed when it entered.
        Animator* animator = mainModel ? mainModel->getComponent<Animator>() : nullptr;
        if (animator)
            animator->play(clip);
        else
            report("the duck's model has no Animator to play \"" + clip + "\"");
        return;
    }
    // The model the duck's creature controller drives now.
    auto* creature = Player ? Player->getComponent<CreatureInputController>() : nullptr;
    SceneObject* model = creature ? creature->mainModel.get() : nullptr;
    ClipPlayer* clips = model ? model->getComponent<ClipPlayer>() : nullptr;
    if (!clips) {
        report("the duck's model has no ClipPlayer to play \"" + clip + "\"");
        return;
    }
    clips->play(clip);
    clips->setLayer(clip, kActionLayer);
}

void DirectionCheckpoint::showDrinkCanvas() {
    if (!PlayerCanvas) return;
    PlayerCanvas->gameObject().setActive(true);
    // The canvas is already visible here, tint or not. Drinking and PlayerCanvas are both set on
    // this path, so a null tint means drinkGap has a text to give.
    if (Image* tint = drinkTint())
        tint->color = kDrinkTint;
    else
        report(*drinkGap());
}

// PlayerCanvas must be set; both callers test it first. Each child count is checked before
// child(0) is taken, so a canvas without that nesting gives null.
Image* DirectionCheckpoint::drinkTint() const {
    SceneObject& canvas = PlayerCanvas->gameObject();
    SceneObject* holder = canvas.childCount() > 0 ? &canvas.child(0) : nullptr;
    return holder && holder->childCount() > 0 ? holder->child(0).getComponent<Image>() : nullptr;
}

std::optional<std::string> DirectionCheckpoint::drinkGap() const {
    // A checkpoint that does not drink, or has no canvas, needs no tint and so has no gap.
    if (!Drinking || !PlayerCanvas || drinkTint()) return {};
    return "PlayerCanvas \"" + PlayerCanvas->gameObject().name +
           "\" has no Image on the first child of its first child";
}

void DirectionCheckpoint::playEatSound() {
    if (EatSound.empty()) return;
    // The sound comes from the player's own source, so it does not depend on the checkpoint, which
    // may be destroyed in the same call.
    auto* source = Player ? Player->getComponent<AudioSource>() : nullptr;
    if (source)
        source->playOneShot(EatSound, kSoundVolume);
    else
        report("no AudioSource on the player to play \"" + EatSound.name + "\"");
}

// A dead entry is logged and the caller's loop carries on with the remaining items.
void DirectionCheckpoint::switchItem(const Ref<SceneObject>& item, bool on, const char* list) {
    if (item)
        item->setActive(on);
    else
        report(std::string(list) + " holds an entry that is not a live object");
}

GameManager& DirectionCheckpoint::manager() const {
    assert(GM && "DirectionCheckpoint.GM is required");
    return *GM;
}

// Logs on each call, so a gap met on every entry is written every time, unlike the once-per-stay
// log of GameManager.
void DirectionCheckpoint::report(const std::string& gap) const {
    Log::error(describe() + ": " + gap);
}
