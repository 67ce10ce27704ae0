#pragma once

#include "platform/core/Component.h"
#include "platform/core/Needed.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class TriggerScript;

// The per-level quest on the manager object. At level start it adapts the shared world to the level (the duck's
// model, the mate, the camera, the water, the duck's texture) and then counts the enemy deaths the level needs,
// winning it when the count runs out. It reads the level index in its start step, which is why GameManager starts
// first.
class QuestGame : public mallard::Component {
    MALLARD_COMPONENT(QuestGame)

public:
    // The enemies of one level's quest: how many there are is what counts.
    struct QuestID {
        MALLARD_RECORD();
        std::vector<mallard::Ref<mallard::SceneObject>> Enemies;
    };

    mallard::Ref<mallard::SceneObject> Player; // the duck's root: child 1 its usual model, child 3 that of levels 7-9
    mallard::Ref<mallard::SceneObject> Player_mate;
    mallard::Ref<mallard::SceneObject> Maincam; // carries the orbit camera that follows the duck
    mallard::Ref<mallard::SceneObject> water;
    mallard::Ref<mallard::SceneObject> prev_angle;     // where the later levels put the water
    mallard::MaterialAsset player_material;            // shared by everything that shows the duck
    std::vector<mallard::TextureAsset> player_texture; // 0: the usual one; 1: levels 15 to 17
    int32_t LevelID = 0;
    std::vector<QuestID> QID; // one per level index
    int32_t value = 0;        // kills still needed

    void start() override;

    // One enemy of the level has died, listed in the quest or not.
    void RemaningEnemies();

    // What the set-up and the count of a level need from the scene and do not find, one line each. The start step
    // logs these and skips the steps they keep from being made.
    std::vector<std::string> gaps(int32_t level) const;

private:
    mallard::Needed<TriggerScript> sequence_{"the level is not won"};
};
