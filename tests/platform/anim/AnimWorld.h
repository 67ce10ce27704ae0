#pragma once

#include "platform/anim/AnimationService.h"
#include "support/World.h"

#include <memory>

namespace mallard::test {

// A world with the animation service and a model object whose children clips animate: Model/Body/Head.
struct AnimWorld : World {
    AnimationService& anims;
    SceneObject& model;
    SceneObject& body;
    SceneObject& head;

    explicit AnimWorld(float dt = 1.0f / 60.0f)
        : World(dt), anims(engine().addService(std::make_unique<AnimationService>(MALLARD_ASSET_DIR "/anims"))),
          model(object("Model")), body(object("Body", &model)), head(object("Head", &body)) {}

    // A clip moving Body's local x from `from` to `to` over its length.
    void slide(const std::string& name, float lengthSeconds, bool looping, float from, float to) {
        AnimationClip clip{.name = name, .lengthSeconds = lengthSeconds, .looping = looping, .tracks = {}};
        clip.tracks.push_back({.path = "Body",
                               .position = {{0.0f, {from, 0.0f, 0.0f}}, {lengthSeconds, {to, 0.0f, 0.0f}}},
                               .rotation = {},
                               .fill = {}});
        anims.clips().add(std::move(clip));
    }
    float bodyX() const { return body.transform().localPosition.x; }
};

} // namespace mallard::test
