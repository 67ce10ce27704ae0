#pragma once

#include "platform/input/InputChannel.h"

namespace mallard {

// The engine's own input: keyboard keys, its axes "Horizontal" and "Vertical" and its button "Jump" from the
// keyboard and game pad. On a bare touch screen its axes read 0 and its buttons are never held.
class EngineInput : public InputChannel {
public:
    using InputChannel::InputChannel;

protected:
    const DeviceState& device(const InputFrame& frame) const override { return frame.engine; }
};

} // namespace mallard
