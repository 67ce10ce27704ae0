#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mallard {
class SceneObject;
class Text;
} // namespace mallard

// The stars of each won level in the level selection, from the best results the level scene keeps
// (LevelResult::bestStarsKey). Each child i of `levelCanvas` is level i's button; its child named "Stars" holds
// three images, shown gold up to the level's best and grey after it, and hidden while the level has none. It also
// shows the coin total on `CoinsText`, beside the coin button.
class LevelStars : public mallard::Component {
    MALLARD_COMPONENT(LevelStars)

public:
    mallard::Ref<mallard::SceneObject> levelCanvas;
    mallard::SpriteAsset StarOn;
    mallard::SpriteAsset StarOff;
    mallard::Ref<mallard::Text> CoinsText;

    void start() override;
};
