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

// One frame as it was played: its dt, the inputs given before it, and the world it left.
struct ReplayFrame {
    float dt = 0.0f;
    std::vector<ReplayInput> inputs;
    uint64_t stateHash = 0;
    int objectCount = 0;
    // The objects whose state changed in this frame (all of them in the first): traversal index and hash.
    std::vector<std::pair<int, uint64_t>> changedObjects;
};

// A recorded run: the scene and stored settings it started from, then every frame.
struct Replay {
    std::string scene;
    std::map<std::string, int32_t, std::less<>> settings;
    std::vector<ReplayFrame> frames;
};

// Reads a replay file. On a truncated file, a frame out of order, an unknown input name or any other fault:
// one line naming the file and the line.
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
    // Ends the file; a file without its end is refused as truncated. False (logged) on a write error.
    bool close();

private:
    class Tap;
    std::filesystem::path file_;
    std::ofstream out_;
    std::shared_ptr<Tap> tap_;
    std::vector<ReplayInput> clicks_;
    std::vector<ObjectState> last_; // the objects after the previous frame
    int frames_ = 0;
};

// Plays a replay back into a scripted backend, frame by frame, and checks the world after each frame.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}
    // Gives the backend and the UI the inputs of frame `frame` (0-based), before it is ticked.
    void beginFrame(Engine& engine, ScriptedInputBackend& input, int frame);
    // Empty while the world matches the recording after frame `frame`; else the line saying where it first
    // differed: the frame (1-based) and the first object whose state differs.
    std::string check(const Engine& engine, int frame);

private:
    const Replay& replay_;
    std::vector<uint64_t> expected_; // every object's recorded hash, as of the last checked frame
};

} // namespace mallard
