#pragma once

#include "platform/core/Service.h"

#include <cstdint>
#include <vector>

namespace mallard {

// A short vibration of the device the game is held in. Only a platform with one (a phone's browser) installs this
// service; the game asks for it where it is there.
class Vibrator : public Service {
public:
    virtual void vibrate(int32_t milliseconds) = 0;
};

// The headless vibrator: keeps the length of every vibration asked for.
class RecordingVibrator final : public Vibrator {
public:
    void vibrate(int32_t milliseconds) override { pulses_.push_back(milliseconds); }
    const std::vector<int32_t>& pulses() const { return pulses_; }

private:
    std::vector<int32_t> pulses_;
};

} // namespace mallard
