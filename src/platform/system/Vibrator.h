#pragma once

#include "platform/core/Service.h"

#include <cstdint>
#include <vector>

namespace mallard {

// A short vibration of the device the game is held in. Only a platform with one (a phone's browser) installs this
// service; the game asks for it where it is there, and the shell turns it off and on as the player's setting says.
class Vibrator : public Service {
public:
    void vibrate(int32_t milliseconds) {
        if (enabled_) pulse(milliseconds);
    }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

protected:
    virtual void pulse(int32_t milliseconds) = 0;

private:
    bool enabled_ = true;
};

// The headless vibrator: keeps the length of every vibration asked for.
class RecordingVibrator final : public Vibrator {
public:
    const std::vector<int32_t>& pulses() const { return pulses_; }

protected:
    void pulse(int32_t milliseconds) override { pulses_.push_back(milliseconds); }

private:
    std::vector<int32_t> pulses_;
};

} // namespace mallard
