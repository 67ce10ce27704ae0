/*
 * Builds characters for the duck tests in a physics world whose input services read the scripted
 * backend that tests write to. Each body gets a separate child object as its model.
 */
#include "DuckWorld.h"

#include "platform/input/InputServices.h"

namespace mallard::test {

DuckWorld::DuckWorld(float dt) : PhysicsTestWorld(dt) {
    addInputServices(engine(), input_);
}

CharacterController& DuckWorld::body(const std::string& name, const std::string& tag, const glm::vec3& position) {
    CharacterController& controller = character(name, position);
    SceneObject& o = controller.gameObject();
    o.tag = tag;
    o.addComponent<CreatureInputController>().mainModel = &object(name + "Model", &o);
    return controller;
}

CharacterController& DuckWorld::standing(const std::string& name, const std::string& tag) {
    if (!engine().findObject("Floor")) floor();
    CharacterController& controller = body(name, tag, {0.0f, 0.85f, 0.0f});
    // The push down brings the body into contact with the floor at once, so isGrounded() can be
    // checked before the first step.
    controller.move({0.0f, -0.2f, 0.0f});
    EXPECT_TRUE(controller.isGrounded()) << name << " does not stand on the floor";
    return controller;
}

SceneObject& DuckWorld::modelOf(const CharacterController& body) {
    return *body.getComponent<CreatureInputController>()->mainModel;
}

} // namespace mallard::test
