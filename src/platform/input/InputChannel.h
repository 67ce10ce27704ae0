#pragma once

#include "platform/core/Service.h"
#include "platform/input/InputBackend.h"

#include <memory>
#include <set>
#include <string_view>

namespace mallard {

// One input service's view of the backend: named axes, buttons held or pressed this frame, and keys.
// The frame's state is published in phase 1; "pressed this frame" is true only on the first frame held.
class InputChannel : public Service {
public:
    explicit InputChannel(std::shared_ptr<InputBackend> backend);

    FrameSlot frameSlot() const override { return FrameSlot::Input; }
    void beginFrame(Engine& engine, float dt) override;

    // The axis value this frame; 0 for an axis the backend does not report.
    float axis(std::string_view name) const;
    // Held this frame; false for a name nothing reports.
    bool button(std::string_view name) const;
    // Held this frame and not the frame before.
    bool buttonDown(std::string_view name) const;
    bool key(int32_t code) const;
    bool keyDown(int32_t code) const;

protected:
    virtual const DeviceState& device(const InputFrame& frame) const = 0;

private:
    std::shared_ptr<InputBackend> backend_;
    DeviceState current_;
    std::set<std::string, std::less<>> previousButtons_;
    std::set<int32_t> keys_;
    std::set<int32_t> previousKeys_;
};

} // namespace mallard
