#include "app/ReplaySession.h"

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/FileReader.h"
#include "platform/store/MemorySettingsStore.h"

#include <cstdio>

namespace mallard {

std::string ReplaySession::prepare(const RunOptions& options) {
    recordPath_ = options.recordPath;
    if (options.replayPath.empty()) return {};
    auto read = readReplay(options.replayPath);
    if (const std::string* error = std::get_if<std::string>(&read)) return *error;
    replay_ = std::move(std::get<Replay>(read));
    if (replay_->frames.empty()) return printable(options.replayPath) + ": the replay holds no frames";
    player_ = std::make_unique<ReplayPlayer>(*replay_);
    return {};
}

RunOptions ReplaySession::runOptions(RunOptions asked) const {
    if (!replay_) return asked;
    asked.scene = replay_->scene;
    asked.sceneGiven = true;
    return asked;
}

std::shared_ptr<InputBackend> ReplaySession::input(std::shared_ptr<InputBackend> devices) {
    if (replay_) {
        replayInput_ = std::make_shared<ScriptedInputBackend>();
        devices = replayInput_;
    }
    // With both options given, the tap wraps the scripted backend, so the new file records the
    // replayed inputs.
    if (recordPath_.empty()) return devices;
    recorder_ = std::make_unique<ReplayRecorder>();
    return recorder_->wrap(std::move(devices));
}

std::unique_ptr<SettingsStore> ReplaySession::store() const {
    if (!replay_) return nullptr;
    return std::make_unique<MemorySettingsStore>(replay_->settings);
}

bool ReplaySession::start(Engine& engine, const std::string& scene) {
    if (!recorder_) return true;
    if (!recorder_->open(recordPath_, engine, scene)) return false;
    recorder_->watchClicks(engine);
    return true;
}

float ReplaySession::beginFrame(Engine& engine, float dt) {
    if (!replay_) return dt;
    player_->beginFrame(engine, *replayInput_, frame_);
    return replay_->frames[static_cast<size_t>(frame_)].dt;
}

bool ReplaySession::endFrame(const Engine& engine, float dt) {
    // Recorded before the check, so a diverging frame is still in the new file.
    if (recorder_) recorder_->endFrame(engine, dt);
    if (!replay_) return true;
    // The check takes the 0-based index; afterwards frame_ counts the finished frames, and of 60
    // the last leaves it at 60, which ends the run.
    divergence_ = player_->check(engine, frame_++);
    return divergence_.empty() && frame_ < static_cast<int>(replay_->frames.size());
}

int ReplaySession::finish() {
    const bool written = !recorder_ || recorder_->close();
    if (!replay_) return written ? 0 : 1;
    if (!divergence_.empty()) {
        std::fprintf(stderr, "mallard: %s\n", divergence_.c_str());
        return 1;
    }
    if (frame_ < static_cast<int>(replay_->frames.size())) {
        std::fprintf(stderr, "mallard: the run ended at frame %d of the replay's %zu\n", frame_,
                     replay_->frames.size());
        return 1;
    }
    std::printf("mallard: replayed %d frames, every one to its recorded state\n", frame_);
    if (!replay_->cutShort.empty()) std::printf("mallard: %s\n", replay_->cutShort.c_str());
    return written ? 0 : 1;
}

} // namespace mallard
