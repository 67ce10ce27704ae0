#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace mallard {
class Image;
}
class GameManager;

// An action checkpoint of a level: a trigger volume where the duck eats, drinks, acts or only passes a marker.
// Checkpoints form chains: an intermediate one reveals the marker of the next (NextParticle), and the last one of
// a chain wins the level. The action runs on a press of the shared action button while the duck is inside, or at
// once on entry when the checkpoint has no button.
class DirectionCheckpoint : public mallard::Component {
    MALLARD_COMPONENT(DirectionCheckpoint)

public:
    bool Eating = false;
    bool Drinking = false;
    // One flag for the whole run, kept across scene loads: true once the last animated checkpoint of a chain
    // is done, and from then on the in-level controls keep the joystick hidden.
    static inline bool success_cond = false;
    bool b_Animator = false; // the duck's model plays the action on its animator, not its clip player
    mallard::Ref<mallard::SceneObject> NextParticle; // the next checkpoint's marker; unset on a chain's last
    mallard::Ref<mallard::SceneObject> OnObject;     // only whether it is set counts: the action switches items
    mallard::Ref<mallard::SceneObject> Player;       // the "Player" object that last entered
    mallard::Ref<mallard::SceneObject> mainModel;    // that object's model when it entered
    std::vector<mallard::Ref<mallard::SceneObject>> OnItems;
    std::vector<mallard::Ref<mallard::SceneObject>> OffItems;
    mallard::Ref<GameManager> GM;
    mallard::ClipAsset ActionAnim;              // only its name is used; unset: the duck just passes
    mallard::Ref<mallard::Button> ActionButton; // shared by checkpoints; unset: the action runs on entry
    mallard::Ref<mallard::Canvas> PlayerCanvas; // shown when the duck drinks
    mallard::SoundAsset EatSound;

    void start() override;
    void onTriggerEnter(mallard::SceneObject& other) override;
    void onTriggerExit(mallard::SceneObject& other) override;

    // The action: bound to the action button while the duck is inside, or run on entry.
    void CheckPointTask();
    // Switches OnItems on, then OffItems off, each in order.
    void ItemChange();

    // What a drink needs of PlayerCanvas and does not find; the scene check lists it.
    std::optional<std::string> drinkGap() const;

private:
    void passMarker();
    void animatedAction();
    void revealNext();
    void finishChain();
    // Runs the level-won sequence; the checkpoint goes a second later.
    void winLevel();
    void playActionAnimation();
    void showDrinkCanvas();
    // The image a drink tints: on the first child of the canvas's first child.
    mallard::Image* drinkTint() const;
    void playEatSound();
    void switchItem(const mallard::Ref<mallard::SceneObject>& item, bool on, const char* list);
    GameManager& manager() const;
    void report(const std::string& gap) const;

    mallard::ListenerHandle armed_; // CheckPointTask on the action button while the duck is inside
};
