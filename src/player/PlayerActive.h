#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

// On the level's manager object: at level start it shows exactly one of the alternative player objects, the
// first, and remembers it. The success view is the first child of that player.
class PlayerActive : public mallard::Component {
    MALLARD_COMPONENT(PlayerActive)

public:
    std::vector<mallard::Ref<mallard::SceneObject>> Player; // the alternative player objects
    mallard::Ref<mallard::SceneObject> activeplayer;
    std::vector<mallard::MaterialAsset> PlayerMaterial; // kept for the scene; nothing reads it
    int32_t ID = 0; // the level to play as stored at level start (the nearest of 0..19); nothing reads it

    void start() override;

    mallard::SceneObject* ActivePlayer() const { return activeplayer.get(); }
};
