#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mallard {
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace mallard
class DirectionCheckpoint;

// What the player is told while playing, from the level's own content: a progress line near the timer ("Coin 2/5",
// "Enemies left: 2", "Reach home"), the coin total, and an arrow at the screen's edge that points to the active
// objective while it is off screen. Put it on the manager object with the GameManager and QuestGame; it reads the
// level's content root once the game manager has activated it.
class LevelProgress : public mallard::Component {
    MALLARD_COMPONENT(LevelProgress)

public:
    mallard::Ref<mallard::Text> ProgressText;
    mallard::Ref<mallard::Text> CoinsText;
    mallard::Ref<mallard::Image> Arrow; // anchored at the canvas's lower left corner
    // The arrow's sprites by direction, counter-clockwise from "right": right, up-right, up, ... down-right.
    std::vector<mallard::SpriteAsset> ArrowSprites;
    mallard::Ref<mallard::Camera> PlayCamera;
    mallard::Ref<mallard::SceneObject> PlayControls; // the arrow shows only while these are (play is on)
    float ArrowMargin = 150.0f; // canvas units kept between the arrow's centre and the screen's edge

    void update() override;

    // The progress line as it reads now; empty before the level's content is active.
    const std::string& line() const { return line_; }
    // The level's own length in seconds of play: the way from the spawn point through every checkpoint, goal zone
    // and quest enemy at a walking pace, with time for each action and fight. 0 before the content is active.
    float parSeconds() const { return par_; }

    static constexpr float kParSpeed = 3.0f;       // metres a second: walking, turning and looking around
    static constexpr float kParStepSeconds = 3.0f; // an action spot or a marker
    static constexpr float kParFightSeconds = 10.0f;

private:
    struct Step {
        std::string word; // "Coin": the checkpoint's name without its number
        std::vector<mallard::Ref<DirectionCheckpoint>> checkpoints;
    };

    void collect(mallard::SceneObject& root, const glm::vec3& spawn);
    static bool done(const mallard::Ref<DirectionCheckpoint>& checkpoint);
    const std::vector<mallard::Ref<mallard::SceneObject>>& questEnemies() const;
    std::string describe(std::optional<glm::vec3>& target) const;
    void pointArrow(const std::optional<glm::vec3>& target);

    int32_t level_ = -1; // the level whose content was collected
    std::vector<Step> steps_;
    std::vector<mallard::Ref<mallard::SceneObject>> goals_;
    std::string line_;
    float par_ = 0.0f;
    std::optional<int32_t> coinsShown_;
};
