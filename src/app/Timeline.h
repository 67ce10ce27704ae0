#pragma once

#include "platform/input/ScriptedInputBackend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

// One thing a timeline reads back: a stored key, an object's active flag, a text, an image's sprite or fill, the
// scene, or what the run recorded (ad shows, opened links, log lines since the last such dump).
struct TimelineProbe {
    enum class Kind { Store, Active, Text, Sprite, Fill, Scene, Ads, Urls, Log };
    Kind kind = Kind::Scene;
    std::string subject; // the key or object path; empty for the others
};

// One entry of a timeline: when, and the one thing it does then.
struct TimelineEvent {
    enum class Action { Axis, Button, Key, Click, Dump };
    int index = 0;                     // its place in the file, for messages
    std::optional<double> atSeconds;   // unscaled seconds since the start, or
    std::optional<int64_t> afterFrame; // frames run so far
    Action action = Action::Dump;
    std::string name; // axis or button name, or the clicked button's object path
    ScriptedInputBackend::Device device = ScriptedInputBackend::Device::Touch;
    float value = 0.0f;  // axis value
    int32_t keyCode = 0; // key
    bool press = false;  // a button or key without "held": down for one frame
    bool held = false;
    std::vector<TimelineProbe> probes;
};

// A scripted run read from JSON:
//   {"events": [{"at": 9.5, "dump": ["scene", {"active": "MainCanvas"}, {"store": "SavedLevel"}]},
//               {"at": 9.6, "click": "MainCanvas/PlayButton"},
//               {"frame": 700, "axis": "Vertical", "value": 1},
//               {"at": 12, "button": "Jump", "held": true}, {"at": 13, "key": "Escape"}],
//    "end": 20}
// An entry is due "at" unscaled seconds or after "frame" frames; its effect reaches the game in the next frame. A key
// is a code or "Escape", "N" or one letter; a button or key without "held" is pressed for one frame; "device" is
// "touch" (default) or "engine". The run ends once every entry has run and "end" seconds (if given) have passed.
struct Timeline {
    std::vector<TimelineEvent> events;
    std::optional<double> endSeconds;

    // The timeline, or nullopt with one line per problem in `errors`, each naming the file, the entry and the field.
    static std::optional<Timeline> parse(std::string_view text, const std::string& fileLabel,
                                         std::vector<std::string>& errors);
    // Reads and parses a file; a file that cannot be read is one logged line (the file and why), not in `errors`.
    static std::optional<Timeline> load(const std::string& path, std::vector<std::string>& errors);
};

} // namespace mallard
