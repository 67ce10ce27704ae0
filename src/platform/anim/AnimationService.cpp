/*
 * Steps the registered animated components at the end of a frame, handing the active and enabled
 * ones the frame's delta time and the shared clip library.
 */
#include "platform/anim/AnimationService.h"

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Engine.h"

namespace mallard {

AnimationService::AnimationService(std::filesystem::path clipDirectory) : clips_(std::move(clipDirectory)) {}

void AnimationService::add(AnimatedComponent& component) {
    animated_.emplace_back(component);
}

void AnimationService::endFrame(Engine& engine) {
    // Emptied references go first, because the loop below uses each one without testing it.
    std::erase_if(animated_, [](const Ref<AnimatedComponent>& r) { return !r; });
    const float dt = engine.time().deltaTime;
    for (const Ref<AnimatedComponent>& ref : animated_)
        if (ref->isActiveAndEnabled()) ref->advance(dt, clips_);
}

} // namespace mallard
