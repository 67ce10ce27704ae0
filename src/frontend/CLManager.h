#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

// The level selection: marks the levels above "SavedLevel" as locked, starts an open level through the loading
// scene, goes back to the menu on the back key, and can wipe every stored value.
class CLManager : public mallard::Component {
    MALLARD_COMPONENT(CLManager)

public:
    std::string levelKey = "Level"; // where the chosen level index is stored; the level scene reads the same key
    mallard::SpriteAsset lockImage; // shown on the button of a locked level
    // Its direct children are the level buttons in level order, each with an Image; child i is level index i.
    mallard::Ref<mallard::SceneObject> levelCanvas;

    void start() override;
    void update() override;

    // Stores selectedLevel and loads "Loading" when it is open; logs "Level is Locked" otherwise.
    void LevelSelect(int32_t selectedLevel);
    // Deletes every stored key and loads the level selection again.
    void reset();
};
