#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace mallard {
class Animator;
class CharacterController;
class ClipPlayer;
class CreatureInputController;
} // namespace mallard

// Picks the duck's locomotion animation every frame (idle, walk, run, swim) from the stick's forward axis, the
// creature controller's sprint, the swimming flag and ground contact, and holds the clips that the other player
// components play on mainModel. b_Animator chooses how the model is driven: by its clip player (false) or by its
// animator (true), whose bools "run", "walk" and "swiming" stand for the clips.
class PlayerAnimationC : public mallard::Component {
    MALLARD_COMPONENT(PlayerAnimationC)

public:
    bool b_Animator = false;
    float runMaxAnimationSpeed = 1.0f;  // playback speed set once at start
    float backMaxAnimationSpeed = 1.0f; // kept for the scene; nothing reads it
    float sprintAnimationSpeed = 1.5f;  // kept for the scene; nothing reads it

private:
    mallard::Ref<mallard::SceneObject> player; // whose ground contact counts: always this object

public:
    mallard::Ref<mallard::SceneObject> mainModel; // carries the clip player or animator; this object when unset
    mallard::ClipAsset idle;
    mallard::ClipAsset walk;
    mallard::ClipAsset run;
    mallard::ClipAsset jump; // played by the feed action
    mallard::ClipAsset die;
    mallard::ClipAsset attack;        // in animator mode its name is a state name
    mallard::ClipAsset specialAttack; // in animator mode its name is a state name

private:
    float moveVertical = 0.0f; // the "Vertical" axis of this frame

public:
    void start() override;
    void update() override;

    void AnimationSpeedSet();
    void AnimPlay();

    // The clip player or animator on mainModel; null (logged once) when the model has none.
    mallard::ClipPlayer* clipPlayer();
    mallard::Animator* animator();

private:
    void chooseClip(float v);
    void chooseBools(float v);
    bool touchedGround();
    bool sprinting();
    bool swimming();
    template <class T> T* modelComponent(std::string_view typeName);

    mallard::LogOnce gaps_;
    mallard::Needed<mallard::CharacterController> capsule_{"the duck counts as in the air"};
    mallard::Needed<mallard::CreatureInputController> creature_{"the duck never sprints"};
};
