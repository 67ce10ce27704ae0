#pragma once

#include "app/CommandLine.h"
#include "app/Replay.h"

#include <memory>
#include <optional>
#include <string>

namespace mallard {

class Engine;
class ScriptedInputBackend;
class SettingsStore;

// What --record FILE and --replay FILE add to a run, the same for a window and a headless run: a recording taps
// the devices and writes every frame; a replay feeds the recorded inputs in, from the recorded settings (never
// the player's own file), and checks the world after every frame.
class ReplaySession {
public:
    // Reads the replay asked for. Empty when the run may go on, else the line saying why not.
    std::string prepare(const RunOptions& options);
    bool replaying() const { return replay_.has_value(); }
    // The options to run with: a replay starts in its own scene.
    RunOptions runOptions(RunOptions asked) const;
    // The input the engine reads: the recorded inputs when replaying, the devices (tapped when recording) else.
    std::shared_ptr<InputBackend> input(std::shared_ptr<InputBackend> devices);
    // The store to run on: the replay's settings in memory when replaying, null (the settings file) else.
    std::unique_ptr<SettingsStore> store() const;
    // After the services are installed and before the start scene loads. False (logged) when the recording
    // cannot be written.
    bool start(Engine& engine, const std::string& scene);
    // Before each frame: gives the replay's inputs and returns the dt to tick with (the recorded one).
    float beginFrame(Engine& engine, float dt);
    // After each frame. False when the run should stop: the replay is over or has diverged.
    bool endFrame(const Engine& engine, float dt);
    // Closes a recording and says how a replay went. The exit code: 0, or 1 when it diverged or a write failed.
    int finish();

private:
    std::optional<Replay> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    std::shared_ptr<ScriptedInputBackend> replayInput_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::string recordPath_;
    std::string divergence_;
    int frame_ = 0; // frames ticked
};

} // namespace mallard
