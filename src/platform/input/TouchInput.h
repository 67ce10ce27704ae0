#pragma once

#include "platform/input/InputChannel.h"

namespace mallard {

// The touch-control package: the on-screen joystick's axes ("Horizontal", "Vertical"), its named buttons
// ("Jump", "Fire1", ...) and key queries (27, the back key).
class TouchInput : public InputChannel {
public:
    using InputChannel::InputChannel;

protected:
    const DeviceState& device(const InputFrame& frame) const override { return frame.touch; }
};

} // namespace mallard
