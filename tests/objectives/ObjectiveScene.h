#pragma once

#include "support/level/LevelScene.h"

#include <glm/vec3.hpp>
#include <string>

namespace mallard {
class Button;
class CharacterController;
} // namespace mallard

namespace mallard::test {

// The level scene of one level with physics and a duck that can walk into things: a character controller, an audio
// source, models (child 1, the one its creature controller shows, and child 3) that carry a clip player and an
// animator knowing the actions "Eat", "Drink" and "Act", and the shared action button among the controls. Objectives
// are trigger boxes in the level's content root, entered by moving the duck's controller.
//
// Nothing has run when the constructor returns; startPlay() brings the level into play as LevelScene does.
class ObjectiveScene : public LevelScene {
public:
    explicit ObjectiveScene(int32_t level);

    SceneObject& model() { return *model_; }
    Button& actionButton() { return *actionButton_; }

    // An object with a trigger box of 2 units in the level's content root, `offset` from the level's spawn point,
    // carrying a T. Set its fields before the root becomes active, or before it starts.
    template <class T> T& zone(std::string name, const glm::vec3& offset) {
        return addZone(std::move(name), offset).addComponent<T>();
    }
    // A plain object in the level's content, inactive, as markers and items are authored.
    SceneObject& item(std::string name);

    // Moves the duck's controller to the zone's centre (or back to the spawn point) and steps the frame in which
    // physics reports the change.
    void walkInto(const SceneObject& zone);
    void walkOut();
    // The same for the mate (tagged "Ally"), shown and given a controller on first use.
    void allyWalkInto(const SceneObject& zone);

    static constexpr float kZoneSize = 2.0f;

private:
    SceneObject& levelRoot();
    CharacterController& ally();
    SceneObject& addZone(std::string name, const glm::vec3& offset);
    void moveTo(CharacterController& body, const glm::vec3& point);
    glm::vec3 spawn();

    int32_t level_;
    CharacterController* duck_ = nullptr;
    CharacterController* ally_ = nullptr;
    SceneObject* model_ = nullptr;
    Button* actionButton_ = nullptr;
};

} // namespace mallard::test
