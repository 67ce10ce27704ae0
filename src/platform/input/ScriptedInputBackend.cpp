/*
 * Plays a script into a single InputFrame. The direct setters write to it at once, while scheduled
 * changes wait in a time-sorted list until read() finds them due and applies them through the same
 * setters. read() does not clear the frame, so a value holds until something changes it.
 */
#include "platform/input/ScriptedInputBackend.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mallard {

const InputFrame& ScriptedInputBackend::read(int64_t /*frameIndex*/, double unscaledSeconds) {
    // Applying what is due is idempotent, so every input service may read the same frame.
    while (nextChange_ < timeline_.size() && timeline_[nextChange_].atSeconds <= unscaledSeconds + kTimeEpsilon)
        apply(timeline_[nextChange_++]);
    return frame_;
}

void ScriptedInputBackend::setAxis(std::string name, float value, Device device) {
    assert(!name.empty() && std::isfinite(value));
    state(device).axes[std::move(name)] = value;
}

void ScriptedInputBackend::setButton(std::string name, bool held, Device device) {
    assert(!name.empty());
    if (held)
        state(device).buttons.insert(std::move(name));
    else
        state(device).buttons.erase(name);
}

void ScriptedInputBackend::setKey(int32_t code, bool held) {
    if (held)
        frame_.keys.insert(code);
    else
        frame_.keys.erase(code);
}

// The timeline is left alone: changes still pending apply when they fall due. An axis missing from
// the emptied frame reads as 0 in InputChannel::axis().
void ScriptedInputBackend::releaseAll() {
    frame_ = {};
}

void ScriptedInputBackend::schedule(Change change) {
    // A NaN time would break the ordering that the search below relies on.
    assert(std::isfinite(change.atSeconds));
    // After every change already due at the same time, so equal times keep the order of scheduling.
    const auto at = std::upper_bound(timeline_.begin() + static_cast<std::ptrdiff_t>(nextChange_), timeline_.end(),
                                     change.atSeconds, [](double t, const Change& c) { return t < c.atSeconds; });
    // With changes pending at 1.0, 2.0 and 3.0, a new one at 2.0 lands just before 3.0. Entries
    // before nextChange_ are already applied and are not searched, so a time in the past takes
    // effect at the next read.
    timeline_.insert(at, std::move(change));
}

void ScriptedInputBackend::scheduleAxis(double atSeconds, std::string name, float value, Device device) {
    schedule({.atSeconds = atSeconds,
              .kind = Change::Kind::Axis,
              .device = device,
              .name = std::move(name),
              .keyCode = 0,
              .value = value});
}

void ScriptedInputBackend::scheduleButton(double atSeconds, std::string name, bool held, Device device) {
    schedule({.atSeconds = atSeconds,
              .kind = Change::Kind::Button,
              .device = device,
              .name = std::move(name),
              .keyCode = 0,
              .value = held ? 1.0f : 0.0f});
}

// The device is only a filler, since keys are shared by both devices and apply() ignores it for
// them.
void ScriptedInputBackend::scheduleKey(double atSeconds, int32_t code, bool held) {
    schedule({.atSeconds = atSeconds,
              .kind = Change::Kind::Key,
              .device = Device::Touch,
              .name = {},
              .keyCode = code,
              .value = held ? 1.0f : 0.0f});
}

// The hold must span a read to be noticed: if both ends fall due in the same read, the release
// follows the press at once.
void ScriptedInputBackend::scheduleHold(double fromSeconds, double toSeconds, std::string name, Device device) {
    assert(toSeconds > fromSeconds);
    scheduleButton(fromSeconds, name, true, device);
    scheduleButton(toSeconds, std::move(name), false, device);
}

void ScriptedInputBackend::apply(const Change& change) {
    switch (change.kind) {
    case Change::Kind::Axis:
        setAxis(change.name, change.value, change.device);
        break;
    case Change::Kind::Button:
        setButton(change.name, change.value != 0.0f, change.device);
        break;
    case Change::Kind::Key:
        setKey(change.keyCode, change.value != 0.0f);
        break;
    }
}

} // namespace mallard
