#pragma once

#include "platform/anim/ClipLibrary.h"
#include "platform/core/Ref.h"
#include "platform/core/Service.h"

#include <filesystem>
#include <vector>

namespace mallard {

class AnimatedComponent;

// Owns the clip library and, at the end of every frame (after delayed calls and routines, before rendering),
// advances every active and enabled clip player and animator by the frame's scaled time, so a time scale of 0
// freezes them. Add it before the objects that animate: they register with it when they are created.
class AnimationService : public Service {
public:
    explicit AnimationService(std::filesystem::path clipDirectory);

    ClipLibrary& clips() { return clips_; }
    void add(AnimatedComponent& component);
    EndSlot endSlot() const override { return EndSlot::Animation; }
    void endFrame(Engine& engine) override;

private:
    ClipLibrary clips_;
    std::vector<Ref<AnimatedComponent>> animated_;
};

} // namespace mallard
