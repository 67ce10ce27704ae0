#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"

#include <cstdint>

// The duck's swimming state and its feed action. It sits on the water's trigger volume: while the player or an
// ally stays in it the duck swims and its model is held at the water's height; the first body to leave ends
// the swim until the next physics step in which another still stays. The feed action on "Eating" works
// anywhere, checkpoint or not.
class GameManager;
class PlayerAnimationC;

class PlayerController : public mallard::Component {
    MALLARD_COMPONENT(PlayerController)

public:
    // World height at which the duck's model floats while a body is in the water.
    static constexpr float kSwimModelHeight = -2.4f;
    // The controls come back this many seconds after the feed action.
    static constexpr float kShowGameGUISeconds = 3.0f;
    // Layer of the feed clip, over the locomotion clips of layer 0.
    static constexpr int32_t kFeedLayer = 1;

    // The last one started; read by the duck's animation and the followers for Swim. Never cleared.
    static inline mallard::Ref<PlayerController> Instance;

    mallard::Ref<mallard::SceneObject> GameManage; // carries the level's GameManager
    bool Swim = false;
    mallard::Ref<mallard::SceneObject> Player; // the duck, with the creature controller whose model floats

    void start() override;
    void update() override;
    void onTriggerStay(mallard::SceneObject& other) override;
    void onTriggerExit(mallard::SceneObject& other) override;

private:
    void Eating();
    void floatModel();

    mallard::LogOnce gaps_;
    mallard::Needed<GameManager> manager_{"nothing is fed"};
    mallard::Needed<PlayerAnimationC> animation_{"the feed clip is not played"};
};
