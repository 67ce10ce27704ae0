#pragma once

#include "platform/input/InputBackend.h"

#include <string>
#include <vector>

namespace mallard {

// Input from a script, for tests and headless runs. Values set directly hold until changed (per-frame
// scripting from a frame hook); scheduled changes take effect on the first frame whose unscaled time has
// reached their time (a timeline), in the order of their times and, at equal times, of scheduling.
class ScriptedInputBackend : public InputBackend {
public:
    enum class Device { Touch, Engine };

    struct Change {
        enum class Kind { Axis, Button, Key };
        double atSeconds = 0.0;
        Kind kind = Kind::Button;
        Device device = Device::Touch;
        std::string name;    // axis or button
        int32_t keyCode = 0; // key
        float value = 0.0f;  // axis value; a button or key is held while non-zero
    };

    const InputFrame& read(int64_t frameIndex, double unscaledSeconds) override;

    void setAxis(std::string name, float value, Device device = Device::Touch);
    void setButton(std::string name, bool held, Device device = Device::Touch);
    void setKey(int32_t code, bool held);
    // Lets go of every button and key and zeroes every axis.
    void releaseAll();

    void schedule(Change change);
    void scheduleAxis(double atSeconds, std::string name, float value, Device device = Device::Touch);
    void scheduleButton(double atSeconds, std::string name, bool held, Device device = Device::Touch);
    void scheduleKey(double atSeconds, int32_t code, bool held);
    // Holds a button from one time until another (a press of that length).
    void scheduleHold(double fromSeconds, double toSeconds, std::string name, Device device = Device::Touch);

private:
    void apply(const Change& change);
    DeviceState& state(Device device) { return device == Device::Touch ? frame_.touch : frame_.engine; }

    InputFrame frame_;
    std::vector<Change> timeline_; // sorted by time, stable
    size_t nextChange_ = 0;
};

} // namespace mallard
