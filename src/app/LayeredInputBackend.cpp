/*
 * Merges two input sources per frame: the devices' frame is copied into frame_, then the script's
 * frame for the same index is laid over that copy, device by device and then the keys.
 */
#include "app/LayeredInputBackend.h"

#include <utility>

namespace mallard {
namespace {

// A scripted axis at 0 leaves the device's value alone; buttons are a union, so the script cannot
// release one the devices hold.
void layer(DeviceState& under, const DeviceState& over) {
    for (const auto& [name, value] : over.axes)
        if (value != 0.0f) under.axes[name] = value;
    under.buttons.insert(over.buttons.begin(), over.buttons.end());
}

} // namespace

LayeredInputBackend::LayeredInputBackend(std::shared_ptr<InputBackend> devices,
                                         std::shared_ptr<ScriptedInputBackend> script)
    : devices_(std::move(devices)), script_(std::move(script)) {}

const InputFrame& LayeredInputBackend::read(int64_t frameIndex, double unscaledSeconds) {
    frame_ = devices_->read(frameIndex, unscaledSeconds);
    const InputFrame& scripted = script_->read(frameIndex, unscaledSeconds);
    layer(frame_.touch, scripted.touch);
    layer(frame_.engine, scripted.engine);
    frame_.keys.insert(scripted.keys.begin(), scripted.keys.end());
    return frame_;
}

} // namespace mallard
