#include "app/shell/HitFeedback.h"

#include "enemies/HealthBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "player/PlayerHealthBehaviour.h"

#include <algorithm>
#include <cmath>

namespace mallard {

namespace {

template <class T> const T* as(const Component& c) {
    return &c.type() == &T::staticType() ? static_cast<const T*>(&c) : nullptr;
}

void collectHealth(const SceneObject& object, std::map<const Component*, float>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        if (const auto* enemy = as<HealthBehaviour>(*c)) out[enemy] = static_cast<float>(enemy->health);
        if (const auto* duck = as<PlayerHealthBehaviour>(*c)) out[duck] = duck->health;
    }
    for (int i = 0; i < object.childCount(); ++i)
        collectHealth(object.child(i), out);
}

bool isUnder(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

} // namespace

void HitFeedback::observe(const Engine& engine, float seconds) {
    std::map<const Component*, float> now;
    for (const SceneObject* root : engine.roots())
        collectHealth(*root, now);
    holding_ = holdFrames_ > 0;
    if (holding_) --holdFrames_;
    hitNow_ = false;
    for (Flash& f : flashes_)
        f.seconds -= seconds;
    std::erase_if(flashes_, [](const Flash& f) { return f.seconds <= 0.0f; });
    shakeSeconds_ = std::max(shakeSeconds_ - (holding_ ? 0.0f : seconds), 0.0f);
    shakeTime_ += seconds;
    for (const auto& [component, health] : now) {
        const auto before = health_.find(component);
        if (before == health_.end() || !(health < before->second)) continue;
        hitNow_ = true;
        holding_ = false; // this frame is drawn, and held for the next ones
        holdFrames_ = kHoldFrames;
        shakeSeconds_ = kShakeSeconds;
        flashes_.push_back({&component->gameObject(), kFlashSeconds});
    }
    health_ = std::move(now);
}

void HitFeedback::apply(RenderScene& scene) const {
    if (!flashes_.empty())
        for (RenderScene::MeshItem& m : scene.meshes)
            for (const Flash& f : flashes_)
                if (isUnder(&m.renderer->gameObject(), *f.object))
                    m.flash = std::max(m.flash, f.seconds / kFlashSeconds);
    // Held still during the hit-stop, then shaking less and less.
    if (shakeSeconds_ <= 0.0f || holding_ || hitNow_) return;
    const float amount = kShakeUnits * shakeSeconds_ / kShakeSeconds;
    scene.cameraOffset = amount * glm::vec3(std::sin(shakeTime_ * 71.0f), std::sin(shakeTime_ * 53.0f + 1.3f),
                                            std::sin(shakeTime_ * 61.0f + 2.1f));
}

} // namespace mallard
