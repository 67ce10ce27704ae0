#pragma once

#include "platform/input/InputBackend.h"
#include "platform/input/ScriptedInputBackend.h"

#include <memory>

namespace mallard {

// The devices' input with a script laid over it, so a timeline can play in the window while a person watches (and
// may still press keys): a button or key held by either is held, and an axis the script holds away from 0 wins.
class LayeredInputBackend : public InputBackend {
public:
    LayeredInputBackend(std::shared_ptr<InputBackend> devices, std::shared_ptr<ScriptedInputBackend> script);

    const InputFrame& read(int64_t frameIndex, double unscaledSeconds) override;

private:
    std::shared_ptr<InputBackend> devices_;
    std::shared_ptr<ScriptedInputBackend> script_;
    InputFrame frame_;
};

} // namespace mallard
