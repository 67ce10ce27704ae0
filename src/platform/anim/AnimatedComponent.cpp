/*
 * Connects animated components to the service that advances them, and keeps their accepted and
 * refused requests apart.
 */
#include "platform/anim/AnimatedComponent.h"

#include "platform/anim/AnimationService.h"
#include "platform/core/Engine.h"

namespace mallard {

void AnimatedComponent::onCreated() {
    if (auto* service = engine().findService<AnimationService>()) service->add(*this);
}

void AnimatedComponent::record(AnimRequestKind kind, std::string name, float value, int32_t layer) {
    requests_.add({kind, std::move(name), value, layer, time().frameCount});
}

void AnimatedComponent::refuse(const std::string& what) const {
    std::string line = describe() + ": " + what;
    // The whole text is the key, so a message with a different clip name is logged separately.
    if (refused_.contains(line)) return;
    Log::error(line);
    refused_.insert(std::move(line));
}

} // namespace mallard
