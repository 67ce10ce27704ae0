#pragma once

#include "app/StateHash.h"
#include "platform/input/InputBackend.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace mallard {

class Button;
class Engine;
class ScriptedInputBackend;

// One input a person gave in a frame: an axis moved, a button or key pressed or let go, a button clicked.
struct ReplayInput {
    enum class Kind { Axis, Button, Key, Click };
    Kind kind = Kind::Axis;
    bool engineDevice = false; // axes and buttons: the engine's own input, else the touch controls
    std::string name;          // axis or button
    int32_t keyCode = 0;
    float value = 0.0f;          // axis value; a button or key is held while non-zero
    std::vector<int> buttonPath; // a click: the clicked button's object, as child indices from its root
};

// A value of the world (one of WorldSnapshot's values) as the recording wrote it: its entry, its place among the
// entry's values, and its exact text.
struct ReplayValue {
    int entry = 0;
    int place = 0;
    std::string text;
};

// One frame as it was played: its dt, the inputs given before it, and the world it left.
struct ReplayFrame {
    float dt = 0.0f;
    std::vector<ReplayInput> inputs;
    uint64_t stateHash = 0;
    int entryCount = 0;
    // The entries new in this frame, or with another number of values than before: entry and count.
    std::vector<std::pair<int, int>> valueCounts;
    // The values that changed in this frame (all of them in the first).
    std::vector<ReplayValue> values;
};

// A recorded run: the scene and stored settings it started from, then every frame.
struct Replay {
    std::string scene;
    std::map<std::string, int32_t, std::less<>> settings;
    std::vector<ReplayFrame> frames;
    // Empty for a whole file; else where a file without its end line (its run was killed) stops.
    std::string cutShort;
};

// The largest replay read: a recording of play grows by some 10 MiB a minute, and its frames take a few times
// their size in memory once read.
inline constexpr size_t kMaxReplayBytes = size_t{256} << 20;

// Reads a replay file through the capped reader. A file without its end line gives every complete frame it holds
// (and says so in cutShort); on a frame out of order, a count larger than the file lists, an unknown input name or
// any other fault: one line naming the file and the line.
std::variant<Replay, std::string> readReplay(const std::filesystem::path& file);

// Writes a run as it is played, frame by frame, so that the file is whole up to the last finished frame. Wraps
// the run's input backend to see what the devices give and watches the UI for clicks.
class ReplayRecorder {
public:
    // Starts the file with the scene and the engine's stored settings; false (logged) when it cannot be written.
    bool open(const std::filesystem::path& file, const Engine& engine, const std::string& scene);
    // The backend the engine should read: it passes inner's frames on and notes how they changed.
    std::shared_ptr<InputBackend> wrap(std::shared_ptr<InputBackend> inner);
    // Notes every click the UI dispatches. Call once the UI service is installed.
    void watchClicks(Engine& engine);
    // Writes the frame just ticked with dt.
    void endFrame(const Engine& engine, float dt);
    // Ends the file. False (logged) on a write error.
    bool close();

private:
    class Tap;
    std::filesystem::path file_;
    std::ofstream out_;
    std::shared_ptr<Tap> tap_;
    std::vector<ReplayInput> clicks_;
    std::vector<uint64_t> lastHashes_;                 // every entry's hash after the previous frame
    std::vector<std::vector<std::string>> lastValues_; // and its values, as written
    int frames_ = 0;
    size_t bytes_ = 0; // written so far
};

// Plays a replay back into a scripted backend, frame by frame, and checks the world after each frame.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}
    // Gives the backend and the UI the inputs of frame `frame` (0-based), before it is ticked.
    void beginFrame(Engine& engine, ScriptedInputBackend& input, int frame);
    // Empty while the world matches the recording after frame `frame`; else the line saying where it first
    // differed: the frame (1-based), the first entry that differs, its first differing value and both texts.
    std::string check(const Engine& engine, int frame);

private:
    const Replay& replay_;
    std::vector<std::vector<std::string>> expected_; // every entry's values as recorded, as of the last checked frame
};

} // namespace mallard
