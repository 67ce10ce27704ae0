/*
 * Keeps two snapshots of buttons and keys, this frame's and the previous one's, so that comparing
 * them tells a press from a hold. beginFrame() shifts and refills them, and the queries only look
 * names and codes up in the result.
 */
#include "platform/input/InputChannel.h"

#include "platform/core/Engine.h"

#include <cassert>
#include <cmath>

namespace mallard {

InputChannel::InputChannel(std::shared_ptr<InputBackend> backend) : backend_(std::move(backend)) {
    assert(backend_ && "an input service needs a backend");
}

void InputChannel::beginFrame(Engine& engine, float dt) {
    const Time& time = engine.time();
    // The engine's counters have not moved on yet, so the starting frame's count and time are
    // worked out here.
    const InputFrame& frame = backend_->read(time.frameCount + 1, time.unscaledTime + dt);
    // Saved before current_ is overwritten; otherwise buttonDown() could not see a change.
    previousButtons_ = std::move(current_.buttons);
    previousKeys_ = std::move(keys_);
    current_ = device(frame);
    keys_ = frame.keys;
    // A broken device reading must not reach the game's movement maths.
    for (auto& [name, value] : current_.axes)
        if (!std::isfinite(value)) value = 0.0f;
}

float InputChannel::axis(std::string_view name) const {
    const auto it = current_.axes.find(name);
    return it == current_.axes.end() ? 0.0f : it->second;
}

bool InputChannel::button(std::string_view name) const {
    return current_.buttons.contains(name);
}

bool InputChannel::buttonDown(std::string_view name) const {
    return button(name) && !previousButtons_.contains(name);
}

bool InputChannel::key(int32_t code) const {
    return keys_.contains(code);
}

bool InputChannel::keyDown(int32_t code) const {
    return key(code) && !previousKeys_.contains(code);
}

} // namespace mallard
