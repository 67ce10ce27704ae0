#include "app/Timeline.h"

#include "platform/input/InputFrame.h"
#include "platform/io/FileReader.h"
#include "platform/io/JsonParser.h"

#include <array>
#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>
#include <utility>

namespace mallard {

using Json = nlohmann::json;

namespace {

// Ties the word used in the file to its probe kind; readProbe searches the two tables below by
// name.
struct NamedProbe {
    const char* name;
    TimelineProbe::Kind kind;
};

// Probes that read an object or a key name it as their value; the others are plain strings.
constexpr std::array<NamedProbe, 5> kSubjectProbes{{{"store", TimelineProbe::Kind::Store},
                                                    {"active", TimelineProbe::Kind::Active},
                                                    {"text", TimelineProbe::Kind::Text},
                                                    {"sprite", TimelineProbe::Kind::Sprite},
                                                    {"fill", TimelineProbe::Kind::Fill}}};
constexpr std::array<NamedProbe, 4> kPlainProbes{{{"scene", TimelineProbe::Kind::Scene},
                                                  {"ads", TimelineProbe::Kind::Ads},
                                                  {"urls", TimelineProbe::Kind::Urls},
                                                  {"log", TimelineProbe::Kind::Log}}};
// When an entry wrongly has several actions, the one latest in this list is the one whose fields
// get checked.
constexpr std::array<const char*, 5> kActions{"axis", "button", "key", "click", "dump"};

// A timeline runs no longer than --frames and --dt allow: 2147483647 frames, of at most a second each. Later
// entries would leave a run going for ever.
constexpr int64_t kLongestRun = INT_MAX;
constexpr const char* kRunRange = "(0 to 2147483647)";

class TimelineParser {
public:
    TimelineParser(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    std::optional<Timeline> parse(std::string_view text) {
        std::string syntax;
        const std::optional<Json> parsed = parseJson(text, syntax);
        if (!parsed) return fail(syntax);
        if (!parsed->is_object()) return fail("expected a JSON object at the top level");
        const size_t before = errors_.size();
        Timeline timeline;
        for (const auto& [key, value] : parsed->items())
            if (key != "events" && key != "end") error("unknown key \"" + key + "\"");
        if (parsed->contains("end")) {
            const Json& end = (*parsed)["end"];
            if (!end.is_number() || end.get<double>() < 0.0)
                error("\"end\" must be a number of seconds, 0 or more");
            else if (end.get<double>() > kLongestRun)
                error("\"end\": " + end.dump() + " is out of range " + kRunRange);
            else
                timeline.endSeconds = end.get<double>();
        }
        if (!parsed->contains("events") || !(*parsed)["events"].is_array())
            error("\"events\" must be an array of entries");
        else
            readEvents((*parsed)["events"], timeline);
        if (errors_.size() != before) return std::nullopt;
        return timeline;
    }

private:
    void readEvents(const Json& events, Timeline& timeline) {
        for (size_t i = 0; i < events.size(); ++i) {
            // From here on error() puts this in front of each message, as in "events[3]: must be
            // an object". Messages about the top level must come before it is set.
            at_ = "events[" + std::to_string(i) + "]";
            if (!events[i].is_object()) {
                error("must be an object");
                continue;
            }
            TimelineEvent event;
            // The place in the file, so that messages and dumps during the run point to the same
            // entry as the parser would.
            event.index = static_cast<int>(i);
            if (readEvent(events[i], event)) timeline.events.push_back(std::move(event));
        }
    }

    // Checks the time, the action and the keys even after one of them failed, so that one pass
    // shows the entry's problems together. True only if none was added.
    bool readEvent(const Json& entry, TimelineEvent& event) {
        const size_t before = errors_.size();
        readWhen(entry, event);
        const char* action = nullptr;
        for (const char* name : kActions) {
            if (!entry.contains(name)) continue;
            // The loop goes on after this, so an entry with three actions gets two messages.
            if (action) error(std::string("has both \"") + action + "\" and \"" + name + "\"; one action per entry");
            action = name;
        }
        if (!action) error("has no action: one of \"axis\", \"button\", \"key\", \"click\", \"dump\"");
        for (const auto& [key, value] : entry.items())
            if (!allowed(action, key))
                error("unknown key \"" + key + "\"" + (action ? std::string(" for a \"") + action + "\" entry" : ""));
        if (action) readAction(action, entry, event);
        return errors_.size() == before;
    }

    void readWhen(const Json& entry, TimelineEvent& event) {
        const bool at = entry.contains("at");
        const bool frame = entry.contains("frame");
        if (at == frame) return error("needs exactly one of \"at\" (seconds) and \"frame\"");
        if (at) {
            const Json& seconds = entry["at"];
            if (!seconds.is_number() || seconds.get<double>() < 0.0)
                return error("at: must be a number of seconds, 0 or more");
            if (seconds.get<double>() > kLongestRun)
                return error("at: " + seconds.dump() + " is out of range " + kRunRange);
            event.atSeconds = seconds.get<double>();
        } else {
            // A whole number 0 or more is read as an unsigned one.
            const Json& frames = entry["frame"];
            if (!frames.is_number_unsigned()) return error("frame: must be a whole number of frames, 0 or more");
            if (frames.get<uint64_t>() > kLongestRun)
                return error("frame: " + frames.dump() + " is out of range " + kRunRange);
            event.afterFrame = static_cast<int64_t>(frames.get<uint64_t>());
        }
    }

    // Keys are tied to the action, so a field that would have no effect is an error: "held" passes
    // for a button but not for an axis, and a click takes nothing but its path and its time.
    static bool allowed(const char* action, const std::string& key) {
        if (key == "at" || key == "frame") return true;
        if (!action) return std::ranges::find(kActions, key) != kActions.end();
        const std::string_view a = action;
        if (key == a) return true;
        if (a == "axis") return key == "value" || key == "device";
        if (a == "button") return key == "held" || key == "device";
        if (a == "key") return key == "held";
        return false;
    }

    void readAction(std::string_view action, const Json& entry, TimelineEvent& event) {
        // A dump holds an array and a key may hold a number, so both leave before the check below,
        // which wants a non-empty string.
        if (action == "dump") return readProbes(entry["dump"], event);
        if (action == "key") return readKey(entry, event);
        const Json& name = entry[std::string(action)];
        if (!name.is_string() || name.get<std::string>().empty())
            return error(std::string(action) + ": must be a non-empty " + (action == "click" ? "object path" : "name"));
        event.name = name.get<std::string>();
        if (action == "click") {
            event.action = TimelineEvent::Action::Click;
        } else if (action == "axis") {
            event.action = TimelineEvent::Action::Axis;
            // The value must be written out even when it is 0, and it must pass fitsFloat before
            // it is narrowed to a float.
            if (!entry.contains("value") || !entry["value"].is_number() || !fitsFloat(entry["value"]))
                error("value: an axis entry needs a number");
            else
                event.value = entry["value"].get<float>();
            readDevice(entry, event);
        } else {
            event.action = TimelineEvent::Action::Button;
            readHeld(entry, event);
            readDevice(entry, event);
        }
    }

    // Accepts a number, "Escape" or a single letter: "N" and "n" both give 110, while the string
    // "7" is refused. The cast to unsigned char is needed because isalpha and tolower are
    // undefined for negative char values.
    void readKey(const Json& entry, TimelineEvent& event) {
        event.action = TimelineEvent::Action::Key;
        const Json& key = entry["key"];
        // The range is 1 to 65535; 0 is refused.
        if (key.is_number_integer() && key.get<int64_t>() > 0 && key.get<int64_t>() < 0x10000) {
            event.keyCode = key.get<int32_t>();
        } else if (key.is_string() && key.get<std::string>() == "Escape") {
            event.keyCode = keys::kEscape;
        } else if (key.is_string() && key.get<std::string>().size() == 1 &&
                   std::isalpha(static_cast<unsigned char>(key.get<std::string>()[0]))) {
            // Letters use their lower-case codes, as the desktop keyboard reports them.
            event.keyCode = std::tolower(static_cast<unsigned char>(key.get<std::string>()[0]));
        } else {
            error("key: must be a key code, \"Escape\" or one letter");
        }
        // Read even when the key was wrong, so that a bad "held" is reported in the same pass.
        readHeld(entry, event);
    }

    // A missing "held" sets press, a tap that the player lets go by itself. A given one leaves
    // press false, and the button or key then stays as set until another entry changes it.
    void readHeld(const Json& entry, TimelineEvent& event) {
        if (!entry.contains("held")) {
            event.press = true;
            return;
        }
        if (!entry["held"].is_boolean()) return error("held: must be true or false");
        event.held = entry["held"].get<bool>();
    }

    // Without "device" the event keeps its default, Touch. A value that is not a string equals
    // neither name and ends in the error.
    void readDevice(const Json& entry, TimelineEvent& event) {
        if (!entry.contains("device")) return;
        const Json& device = entry["device"];
        if (device == "touch")
            event.device = ScriptedInputBackend::Device::Touch;
        else if (device == "engine")
            event.device = ScriptedInputBackend::Device::Engine;
        else
            error("device: must be \"touch\" or \"engine\"");
    }

    void readProbes(const Json& probes, TimelineEvent& event) {
        event.action = TimelineEvent::Action::Dump;
        if (!probes.is_array() || probes.empty()) return error("dump: must be a non-empty array of probes");
        // A bad probe is reported with its place, such as "dump[2]", and the ones after it are
        // still read.
        for (size_t i = 0; i < probes.size(); ++i)
            if (auto probe = readProbe(probes[i], "dump[" + std::to_string(i) + "]")) event.probes.push_back(*probe);
    }

    // A plain string must be in kPlainProbes. An object must have exactly one key, found in
    // kSubjectProbes: {"store": "SavedLevel"} gives kind Store with the subject "SavedLevel".
    std::optional<TimelineProbe> readProbe(const Json& probe, const std::string& where) {
        if (probe.is_string()) {
            for (const NamedProbe& p : kPlainProbes)
                if (probe == p.name) return TimelineProbe{.kind = p.kind, .subject = {}};
            error(where + ": unknown probe " + probe.dump() +
                  "; plain probes are \"scene\", \"ads\", \"urls\", \"log\"");
            return std::nullopt;
        }
        if (probe.is_object() && probe.size() == 1) {
            const std::string& key = probe.begin().key();
            const Json& value = probe.begin().value();
            for (const NamedProbe& p : kSubjectProbes) {
                if (key != p.name) continue;
                if (value.is_string() && !value.get<std::string>().empty())
                    return TimelineProbe{.kind = p.kind, .subject = value.get<std::string>()};
                // The key was known and only its value is wrong, so this returns at once and the
                // general message below is not added as well.
                error(where + "." + key + ": must be a non-empty " + (key == "store" ? "key" : "object path"));
                return std::nullopt;
            }
        }
        // Reached by other JSON types, by objects with no key or several, and by an unknown key.
        error(where + ": must be \"scene\", \"ads\", \"urls\", \"log\" or one of {\"store\": KEY}, {\"active\": PATH},"
                      " {\"text\": PATH}, {\"sprite\": PATH}, {\"fill\": PATH}");
        return std::nullopt;
    }

    // For problems that end the parse. It returns nullopt so that the caller can report and leave
    // in one statement.
    std::nullopt_t fail(const std::string& message) {
        errors_.push_back(printable(file_ + ": " + message));
        return std::nullopt;
    }
    void error(const std::string& message) {
        errors_.push_back(printable(file_ + ": " + (at_.empty() ? "" : at_ + ": ") + message));
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
    // Empty until readEvents starts.
    std::string at_; // the entry being read
};

} // namespace

std::optional<Timeline> Timeline::parse(std::string_view text, const std::string& fileLabel,
                                        std::vector<std::string>& errors) {
    return TimelineParser(fileLabel, errors).parse(text);
}

std::optional<Timeline> Timeline::load(const std::string& path, std::vector<std::string>& errors) {
    const std::optional<std::string> text = readTextFile(path); // logs the file and why when it cannot
    if (!text) return std::nullopt;
    // The path doubles as the label in front of each message.
    return parse(*text, path, errors);
}

} // namespace mallard
