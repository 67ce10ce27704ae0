#pragma once

#include "platform/anim/AnimRequest.h"
#include "platform/anim/PoseBlender.h"
#include "platform/core/Component.h"

#include <set>
#include <string>

namespace mallard {

class ClipLibrary;

// What the clip player and the animator share: the request log, the pose they write, and their registration with
// the AnimationService, which advances them once per frame. Without the service, requests are still recorded and
// the playing state follows them, but time does not advance and nothing moves.
class AnimatedComponent : public Component {
public:
    // Registers with the AnimationService of the engine, when there is one.
    void onCreated() override;

    // What was asked of this component, oldest first (only requests it accepted).
    const RequestLog& requests() const { return requests_; }

    // Advances playback by dt seconds (the frame's scaled time) and writes the pose of the animated children.
    virtual void advance(float dt, ClipLibrary& clips) = 0;

protected:
    void record(AnimRequestKind kind, std::string name, float value = 0.0f, int32_t layer = -1);
    // Logs a refused request: one line naming the object, this component's type and what it lacks. Game code asks
    // every frame, so each distinct line is logged once per component.
    void refuse(const std::string& what) const;

    RequestLog requests_;
    PoseBlender pose_;

private:
    mutable std::set<std::string, std::less<>> refused_;
};

} // namespace mallard
