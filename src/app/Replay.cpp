#include "app/Replay.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/FileReader.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

namespace mallard {
namespace {

constexpr const char* kHeader = "mallard replay 2";

// Zero-padded to 16 digits, so 255 becomes 00000000000000ff; parseHex refuses any other length.
// The 17th byte is the terminator.
std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Nine significant digits read back to the same float bits.
std::string exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Climbs from the object to its root, noting its index at each level, then reverses the list.
// Child 1 of child 3 of root 0 is gathered as 1, 3, 0 and returned as 0, 3, 1.
std::vector<int> pathOf(const SceneObject& object, const Engine& engine) {
    std::vector<int> path;
    const SceneObject* o = &object;
    for (; o->parent(); o = o->parent()) {
        const SceneObject& parent = *o->parent();
        for (int i = 0; i < parent.childCount(); ++i)
            if (&parent.child(i) == o) path.push_back(i);
    }
    const std::vector<SceneObject*> roots = engine.roots();
    // A root has no parent to be looked up in, so its index comes from the engine's root list. If
    // it is not in that list the index equals the list's size, which objectAt refuses for the same
    // list.
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// The inverse of pathOf. Each index is checked against the tree as it stands now, which may differ
// from the recorded one; an empty path or a missing step gives null.
SceneObject* objectAt(const Engine& engine, const std::vector<int>& path) {
    const std::vector<SceneObject*> roots = engine.roots();
    if (path.empty() || path[0] < 0 || path[0] >= static_cast<int>(roots.size())) return nullptr;
    SceneObject* o = roots[static_cast<size_t>(path[0])];
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] < 0 || path[i] >= o->childCount()) return nullptr;
        o = &o->child(path[i]);
    }
    return o;
}

// One line per input, in the word order takeInput reads back. Buttons and keys are reduced to 0 or
// 1, while an axis keeps its exact value.
void writeInput(std::ostream& out, const ReplayInput& in) {
    const char* device = in.engineDevice ? "engine" : "touch";
    switch (in.kind) {
    case ReplayInput::Kind::Axis:
        out << "axis " << device << ' ' << in.name << ' ' << exact(in.value) << '\n';
        break;
    case ReplayInput::Kind::Button:
        out << "button " << device << ' ' << in.name << ' ' << (in.value != 0.0f ? 1 : 0) << '\n';
        break;
    case ReplayInput::Kind::Key:
        out << "key " << in.keyCode << ' ' << (in.value != 0.0f ? 1 : 0) << '\n';
        break;
    case ReplayInput::Kind::Click:
        out << "click";
        // A space goes before the first index and dots between the others, as in "click 0.3.1", so
        // the path reads back as a single word.
        for (size_t i = 0; i < in.buttonPath.size(); ++i)
            out << (i ? '.' : ' ') << in.buttonPath[i];
        out << '\n';
        break;
    }
}

ReplayInput inputOf(ReplayInput::Kind kind, bool engineDevice, std::string name, int32_t keyCode, float value) {
    ReplayInput input;
    input.kind = kind;
    input.engineDevice = engineDevice;
    input.name = std::move(name);
    input.keyCode = keyCode;
    input.value = value;
    return input;
}

// Appends what turns `was` into `now`. An axis missing from a frame counts as 0, so one that first
// appears at 0 adds nothing.
void diffDevice(const DeviceState& was, const DeviceState& now, bool engineDevice, std::vector<ReplayInput>& out) {
    for (const auto& [name, value] : now.axes) {
        const auto it = was.axes.find(name);
        if (it == was.axes.end() ? value != 0.0f : it->second != value)
            out.push_back(inputOf(ReplayInput::Kind::Axis, engineDevice, name, 0, value));
    }
    // An axis that vanished while away from 0 needs an explicit 0, or playback would go on holding
    // its last value.
    for (const auto& [name, value] : was.axes)
        if (!now.axes.contains(name) && value != 0.0f)
            out.push_back(inputOf(ReplayInput::Kind::Axis, engineDevice, name, 0, 0));
    for (const std::string& name : now.buttons)
        if (!was.buttons.contains(name)) out.push_back(inputOf(ReplayInput::Kind::Button, engineDevice, name, 0, 1));
    for (const std::string& name : was.buttons)
        if (!now.buttons.contains(name)) out.push_back(inputOf(ReplayInput::Kind::Button, engineDevice, name, 0, 0));
}

// Keys belong to neither device, so the device flag stays false and the name empty.
void diffKeys(const std::set<int32_t>& was, const std::set<int32_t>& now, std::vector<ReplayInput>& out) {
    for (int32_t key : now)
        if (!was.contains(key)) out.push_back(inputOf(ReplayInput::Kind::Key, false, {}, key, 1));
    for (int32_t key : was)
        if (!now.contains(key)) out.push_back(inputOf(ReplayInput::Kind::Key, false, {}, key, 0));
}

// Reads a replay line by line; every refusal names the file and the line. Every count is held to what the lines
// before it list, so a file cannot ask for more memory than its own size.
class ReplayReader {
public:
    explicit ReplayReader(const std::filesystem::path& file) : file_(file) {}

    std::variant<Replay, std::string> read() {
        std::string why;
        std::optional<std::string> content = readFileContent(file_, why, kMaxReplayBytes);
        if (!content) return printable(file_.string()) + ": cannot be read: " + why;
        // A run killed while writing leaves its last line cut: only whole lines are read.
        content->resize(content->rfind('\n') + 1);
        std::istringstream in(std::move(*content));
        std::string text;
        if (!std::getline(in, text) || text != kHeader)
            return fail("not a replay file of this version (no \"" + std::string(kHeader) + "\")");
        while (std::getline(in, text)) {
            ++line_;
            std::istringstream words(text);
            std::string word;
            words >> word;
            if (const std::string error = take(word, words); !error.empty()) return fail(error);
            if (ended_) return std::move(replay_);
        }
        return cutShort();
    }

private:
    std::string take(const std::string& word, std::istringstream& words) {
        if (word == "scene") return words >> replay_.scene ? rest(words) : "scene without a name";
        if (word == "setting") {
            // The key is the rest of the line: a key may hold spaces.
            int32_t value = 0;
            std::string key;
            if (!(words >> value) || !std::getline(words >> std::ws, key) || key.empty())
                return "setting needs a whole number and a key";
            replay_.settings[key] = value;
            return {};
        }
        if (word == "frame") return takeFrame(words);
        if (word == "end") return takeEnd(words);
        if (replay_.frames.empty()) return "\"" + word + "\" before the first frame";
        ReplayFrame& frame = replay_.frames.back();
        if (hashRead_) return "\"" + word + "\" after the frame's hash line, its last";
        if (word == "hash") return takeHash(frame, words);
        if (word == "object") return takeCount(frame, words);
        if (word == "value") return takeValue(frame, words);
        ReplayInput input;
        if (const std::string error = takeInput(word, words, input); !error.empty()) return error;
        frame.inputs.push_back(std::move(input));
        return rest(words);
    }

    // "object ENTRY COUNT": an entry listed for the first time, or whose number of values changed.
    std::string takeCount(ReplayFrame& frame, std::istringstream& words) {
        int entry = -1;
        int count = -1;
        if (!(words >> entry >> count) || entry < 0 || count < 0) return "object needs an index and a value count";
        // Objects are first listed in order, so the next new one is the only index past those counted.
        if (entry > static_cast<int>(counts_.size()))
            return "object " + std::to_string(entry) + " comes before object " + std::to_string(counts_.size());
        if (entry == static_cast<int>(counts_.size())) {
            counts_.push_back(0);
            listed_.push_back(0);
        }
        counts_[static_cast<size_t>(entry)] = count;
        frame.valueCounts.emplace_back(entry, count);
        countLines_.push_back(line_);
        return rest(words);
    }

    // "value ENTRY PLACE TEXT": a value that changed; the text is the rest of the line.
    std::string takeValue(ReplayFrame& frame, std::istringstream& words) {
        ReplayValue value;
        if (!(words >> value.entry >> value.place) || value.entry < 0 || value.place < 0 ||
            !std::getline(words >> std::ws, value.text) || value.text.empty())
            return "value needs an object, a place and a text";
        if (value.entry >= static_cast<int>(counts_.size()) || counts_[static_cast<size_t>(value.entry)] < 0)
            return "value of object " + std::to_string(value.entry) + ", which has no count yet";
        const auto entry = static_cast<size_t>(value.entry);
        if (value.place >= counts_[entry])
            return "value " + std::to_string(value.place) + " past the object's " + std::to_string(counts_[entry]);
        // An object's values are first listed in order too.
        if (value.place > listed_[entry])
            return "value " + std::to_string(value.place) + " comes before value " + std::to_string(listed_[entry]);
        listed_[entry] = std::max(listed_[entry], value.place + 1);
        frame.values.push_back(std::move(value));
        return {};
    }

    // "hash HASH COUNT" ends a frame: it counts no more objects, and they no more values, than the file lists, and
    // every value it changed is one its object has now. Objects past its count leave the world: one that comes back
    // is counted again before its values are.
    std::string takeHash(ReplayFrame& frame, std::istringstream& words) {
        std::string value;
        if (!(words >> value) || !parseHex(value, frame.stateHash) || !(words >> frame.entryCount) ||
            frame.entryCount < 0)
            return "hash needs 16 hex digits and an object count";
        const auto entries = static_cast<size_t>(frame.entryCount);
        if (entries > counts_.size())
            return "the hash line counts " + std::to_string(entries) + " objects, but the file lists only " +
                   std::to_string(counts_.size());
        const std::vector<int> countLines = std::exchange(countLines_, {});
        for (size_t i = 0; i < frame.valueCounts.size(); ++i) {
            const auto [entry, count] = frame.valueCounts[i];
            const int listed = listed_[static_cast<size_t>(entry)];
            if (entry >= frame.entryCount)
                return at(countLines[i],
                          "object " + std::to_string(entry) + " past the frame's " + std::to_string(entries));
            if (count > listed)
                return at(countLines[i], "object " + std::to_string(entry) + " has " + std::to_string(count) +
                                             " values, but the file lists only " + std::to_string(listed));
        }
        for (size_t i = 0; i < entries; ++i)
            if (counts_[i] < 0) return "object " + std::to_string(i) + " is back without its count";
        for (const ReplayValue& v : frame.values)
            if (v.entry >= frame.entryCount || v.place >= counts_[static_cast<size_t>(v.entry)])
                return "a value of object " + std::to_string(v.entry) + " that it does not have by the frame's end";
        std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(entries), counts_.end(), -1);
        hashRead_ = true;
        return rest(words);
    }

    // A new frame or the end line comes after the last frame's hash.
    std::string closeFrame() {
        if (replay_.frames.empty() || std::exchange(hashRead_, false)) return {};
        return "frame " + std::to_string(replay_.frames.size()) + " has no hash line";
    }

    std::string takeFrame(std::istringstream& words) {
        if (const std::string error = closeFrame(); !error.empty()) return error;
        long long number = 0;
        float dt = 0.0f;
        if (!(words >> number >> dt) || !std::isfinite(dt) || dt <= 0.0f) return "frame needs a number and a dt";
        const auto expected = static_cast<long long>(replay_.frames.size()) + 1;
        if (number != expected)
            return "frame " + std::to_string(number) + " out of order (frame " + std::to_string(expected) +
                   " comes next)";
        replay_.frames.emplace_back().dt = dt;
        return rest(words);
    }

    std::string takeEnd(std::istringstream& words) {
        if (const std::string error = closeFrame(); !error.empty()) return error;
        long long frames = -1;
        if (!(words >> frames) || frames != static_cast<long long>(replay_.frames.size()))
            return "end does not give the " + std::to_string(replay_.frames.size()) + " frames the file holds";
        ended_ = true;
        return rest(words);
    }

    // No end line: the frames up to the last whole one are kept, a frame being whole once its hash line is read.
    std::variant<Replay, std::string> cutShort() {
        if (!replay_.frames.empty() && !hashRead_) replay_.frames.pop_back();
        replay_.cutShort = printable(file_.string()) +
                           " has no end line (its run was cut short); it stops after frame " +
                           std::to_string(replay_.frames.size());
        return std::move(replay_);
    }

    // Fills in the input but leaves trailing words to the caller, which checks them with rest.
    static std::string takeInput(const std::string& word, std::istringstream& words, ReplayInput& input) {
        if (word == "key") {
            int held = 0;
            input.kind = ReplayInput::Kind::Key;
            if (!(words >> input.keyCode >> held) || (held != 0 && held != 1)) return "key needs a code and 0 or 1";
            input.value = static_cast<float>(held);
            return {};
        }
        if (word == "click") {
            input.kind = ReplayInput::Kind::Click;
            std::string path;
            words >> path;
            std::istringstream parts(path);
            // Each part must be a whole non-negative number: "0.3x" leaves an x unread and "0..1"
            // has an empty part, so both are refused.
            for (std::string part; std::getline(parts, part, '.');) {
                int index = -1;
                const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
                if (error != std::errc() || end != part.data() + part.size() || index < 0)
                    return "click needs a path of child indices (0.3.1)";
                input.buttonPath.push_back(index);
            }
            return input.buttonPath.empty() ? "click needs a path of child indices (0.3.1)" : "";
        }
        if (word != "axis" && word != "button") return "unknown input \"" + word + "\"";
        std::string device;
        words >> device;
        if (device != "touch" && device != "engine") return "unknown input device \"" + device + "\"";
        input.engineDevice = device == "engine";
        input.kind = word == "axis" ? ReplayInput::Kind::Axis : ReplayInput::Kind::Button;
        if (!(words >> input.name >> input.value) || !std::isfinite(input.value))
            return word + " needs a name and a value";
        return {};
    }

    // Needs exactly 16 digits and no prefix. The value may be overwritten even when this returns
    // false, so callers must not use it then.
    static bool parseHex(const std::string& text, uint64_t& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        return text.size() == 16 && error == std::errc() && end == text.data() + text.size();
    }

    // Empty when the line is used up; a leftover word is an error, which keeps a malformed line
    // from being half accepted.
    static std::string rest(std::istringstream& words) {
        std::string extra;
        return words >> extra ? "unexpected \"" + extra + "\"" : "";
    }

    // A refusal about an earlier line than the one being read.
    std::string at(int line, std::string why) {
        errorLine_ = line;
        return why;
    }
    std::string fail(const std::string& why) const {
        return printable(file_.string()) + ":" + std::to_string((errorLine_ >= 0 ? errorLine_ : line_) + 1) + ": " +
               printable(why);
    }

    std::filesystem::path file_;
    Replay replay_;
    int line_ = 0; // lines after the header
    int errorLine_ = -1;
    bool hashRead_ = false;       // the current frame's, its last line
    std::vector<int> countLines_; // the current frame's object lines
    std::vector<int> counts_;     // per object ever counted: its number of values now (-1: out of the world)
    std::vector<int> listed_;     // and how many of them the file has listed
    bool ended_ = false;
};

} // namespace

std::variant<Replay, std::string> readReplay(const std::filesystem::path& file) {
    return ReplayReader(file).read();
}

// Passes the devices' frames on and keeps what changed since the previous frame.
class ReplayRecorder::Tap : public InputBackend {
public:
    explicit Tap(std::shared_ptr<InputBackend> inner) : inner_(std::move(inner)) {}

    const InputFrame& read(int64_t frameIndex, double unscaledSeconds) override {
        const InputFrame& frame = inner_->read(frameIndex, unscaledSeconds);
        // A second read of the same frame index only passes the frame on. The start value of -1
        // lets frame 0 through.
        if (frameIndex == lastIndex_) return frame;
        lastIndex_ = frameIndex;
        diffDevice(previous_.touch, frame.touch, false, changes_);
        diffDevice(previous_.engine, frame.engine, true, changes_);
        diffKeys(previous_.keys, frame.keys, changes_);
        previous_ = frame;
        return frame;
    }
    // Hands over the changes gathered since the last call and leaves the list empty, so each is
    // written once.
    std::vector<ReplayInput> takeChanges() { return std::exchange(changes_, {}); }

private:
    std::shared_ptr<InputBackend> inner_;
    InputFrame previous_;
    std::vector<ReplayInput> changes_;
    int64_t lastIndex_ = -1;
};

bool ReplayRecorder::open(const std::filesystem::path& file, const Engine& engine, const std::string& scene) {
    file_ = file;
    out_.open(file, std::ios::trunc);
    if (!out_) {
        Log::error(file.string() + ": the replay cannot be written");
        return false;
    }
    out_ << kHeader << "\nscene " << scene << '\n';
    // The value goes before the key because the reader takes the rest of the line as the key.
    for (const auto& [key, value] : engine.service<SettingsStore>().allValues())
        out_ << "setting " << value << ' ' << key << '\n';
    return true;
}

// The tap is shared: the engine reads input through it, and the recorder keeps it to collect the
// changes in endFrame.
std::shared_ptr<InputBackend> ReplayRecorder::wrap(std::shared_ptr<InputBackend> inner) {
    tap_ = std::make_shared<Tap>(std::move(inner));
    return tap_;
}

// The callback keeps this recorder and the engine by reference, so both must outlive the clicks it
// is called for.
void ReplayRecorder::watchClicks(Engine& engine) {
    engine.service<UiService>().observeClicks([this, &engine](Button& button) {
        ReplayInput& click = clicks_.emplace_back();
        click.kind = ReplayInput::Kind::Click;
        // The path is taken at once, while the button is known to exist; by endFrame the tree may
        // have changed.
        click.buttonPath = pathOf(button.gameObject(), engine);
    });
}

void ReplayRecorder::endFrame(const Engine& engine, float dt) {
    if (!out_.is_open()) return;
    // The frame goes out in one write, so a run killed between frames leaves only whole frames behind.
    std::ostringstream frame;
    frame << "frame " << ++frames_ << ' ' << exact(dt) << '\n';
    for (const ReplayInput& input : tap_ ? tap_->takeChanges() : std::vector<ReplayInput>{})
        writeInput(frame, input);
    for (const ReplayInput& click : std::exchange(clicks_, {}))
        writeInput(frame, click);
    const WorldSnapshot now(engine);
    const std::vector<EntryState>& entries = now.entries();
    lastHashes_.resize(entries.size(), 0);
    lastValues_.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Only what changed: an object's values are written when they differ from the ones written before.
        std::vector<std::string>& written = lastValues_[i];
        if (!written.empty() && lastHashes_[i] == entries[i].hash) continue;
        lastHashes_[i] = entries[i].hash;
        const std::vector<StateValue> values = now.values(i);
        if (written.empty() || written.size() != values.size()) frame << "object " << i << ' ' << values.size() << '\n';
        written.resize(values.size());
        for (size_t k = 0; k < values.size(); ++k) {
            if (written[k] == values[k].text) continue;
            frame << "value " << i << ' ' << k << ' ' << values[k].text << '\n';
            written[k] = values[k].text;
        }
    }
    // Last: a frame is whole once its hash line is there.
    frame << "hash " << hex(now.hash()) << ' ' << entries.size() << '\n';
    const std::string text = frame.str();
    if (bytes_ <= kMaxReplayBytes && bytes_ + text.size() > kMaxReplayBytes)
        Log::warning(file_.string() + ": the recording is now larger than the " +
                     std::to_string(kMaxReplayBytes >> 20) +
                     " MiB a replay reads; it is written on, but cannot be replayed");
    bytes_ += text.size();
    out_ << text;
    out_.flush();
}

// The stream's error state persists, so the test after closing also catches a write that failed in
// an earlier frame. Without an open file there is nothing to end, which counts as success.
bool ReplayRecorder::close() {
    if (!out_.is_open()) return true;
    out_ << "end " << frames_ << '\n';
    out_.close();
    if (out_.fail()) Log::error(file_.string() + ": the replay could not be written whole");
    return !out_.fail();
}

// The recording holds changes, not full states, so the backend must keep each value until a later
// frame changes it. `frame` must be a valid index; it is not checked here.
void ReplayPlayer::beginFrame(Engine& engine, ScriptedInputBackend& input, int frame) {
    using Device = ScriptedInputBackend::Device;
    for (const ReplayInput& in : replay_.frames[static_cast<size_t>(frame)].inputs) {
        const Device device = in.engineDevice ? Device::Engine : Device::Touch;
        switch (in.kind) {
        case ReplayInput::Kind::Axis:
            input.setAxis(in.name, in.value, device);
            break;
        case ReplayInput::Kind::Button:
            input.setButton(in.name, in.value != 0.0f, device);
            break;
        case ReplayInput::Kind::Key:
            input.setKey(in.keyCode, in.value != 0.0f);
            break;
        case ReplayInput::Kind::Click:
            // A button that is not there any more is the divergence the check after this frame reports.
            if (SceneObject* object = objectAt(engine, in.buttonPath))
                if (Button* button = object->getComponent<Button>()) engine.service<UiService>().queueClick(*button);
            break;
        }
    }
}

std::string ReplayPlayer::check(const Engine& engine, int frame) {
    const ReplayFrame& recorded = replay_.frames[static_cast<size_t>(frame)];
    expected_.resize(static_cast<size_t>(recorded.entryCount));
    for (const auto& [entry, count] : recorded.valueCounts)
        expected_[static_cast<size_t>(entry)].resize(static_cast<size_t>(count));
    for (const ReplayValue& value : recorded.values)
        expected_[static_cast<size_t>(value.entry)][static_cast<size_t>(value.place)] = value.text;
    const WorldSnapshot now(engine);
    if (now.hash() == recorded.stateHash) return {};
    // Only a world that differs is read out as text, to find the first value that does.
    const std::string at = "the replay diverged at frame " + std::to_string(frame + 1) + ": ";
    const std::vector<EntryState>& entries = now.entries();
    for (size_t i = 0; i < entries.size() && i < expected_.size(); ++i) {
        const std::vector<StateValue> values = now.values(i);
        const std::vector<std::string>& was = expected_[i];
        for (size_t k = 0; k < values.size() && k < was.size(); ++k)
            if (values[k].text != was[k])
                return at + entries[i].name + ", " + values[k].label + ": recorded " + was[k] + ", now " +
                       values[k].text;
        if (values.size() != was.size())
            return at + entries[i].name + " has " + std::to_string(values.size()) + " values, the recording " +
                   std::to_string(was.size());
    }
    const auto objects = [](size_t count) { return std::to_string(std::max(count, kWorldEntries) - kWorldEntries); };
    if (entries.size() != expected_.size())
        return at + "the world has " + objects(entries.size()) + " objects, the recording " + objects(expected_.size());
    return at + "the world's hash differs, in bits no value's text shows (a NaN's payload)";
}

} // namespace mallard
