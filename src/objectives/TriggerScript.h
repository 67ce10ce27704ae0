#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

class GameManager;

// A goal zone (a trigger volume with a marker effect) that wins the level when the player duck enters it. Its
// StayinParking is the level-won sequence itself, which every other way of winning runs too, through the
// TriggerScript on the manager object.
class TriggerScript : public mallard::Component {
    MALLARD_COMPONENT(TriggerScript)

private:
    mallard::Ref<GameManager> GM; // the level's manager, found when this component starts

public:
    // Seconds after the win at which the manager records the level, shows the success panel and ends the
    // success view.
    static constexpr float kLevelCompleteSeconds = 2.0f;
    static constexpr float kOffSuccessCamSeconds = 5.0f;
    static constexpr float kShowSuccessBoxSeconds = 4.0f;

    void start() override;
    void onTriggerEnter(mallard::SceneObject& other) override;

    // The level-won sequence: the success view at once, then the manager's delayed steps. Unguarded: each run
    // schedules them again.
    void StayinParking();

    // A goal zone that cannot turn its marker off when entered; the scene check lists it.
    std::optional<std::string> markerGap() const;

private:
    GameManager* manager();
};
