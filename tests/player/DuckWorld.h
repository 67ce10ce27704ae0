#pragma once

#include "platform/creature/CreatureInputController.h"
#include "platform/input/ScriptedInputBackend.h"
#include "support/PhysicsTestWorld.h"

#include <memory>
#include <string>

namespace mallard::test {

// A physics world with scripted touch input, for the duck's components.
class DuckWorld : public PhysicsTestWorld {
public:
    explicit DuckWorld(float dt = 1.0f / 60.0f);

    ScriptedInputBackend& input() { return *input_; }

    // A body tagged `tag` with a character controller and the creature controller, whose mainModel is its
    // child "<name>Model".
    CharacterController& body(const std::string& name, const std::string& tag, const glm::vec3& position);
    // A body standing on a floor at y = 0: its last move touched ground below.
    CharacterController& standing(const std::string& name, const std::string& tag = "Player");
    static SceneObject& modelOf(const CharacterController& body);

private:
    std::shared_ptr<ScriptedInputBackend> input_ = std::make_shared<ScriptedInputBackend>();
};

} // namespace mallard::test
