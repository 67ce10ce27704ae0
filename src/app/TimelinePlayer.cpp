/*
 * Plays a parsed timeline against a running engine, called once before each frame. beforeFrame
 * lets go of earlier presses, then runs each entry that has come due, once, in file order. Input
 * entries set the scripted input or queue a click, while dump entries read the store, the scene,
 * its objects or the recorded ads, links and log and print one JSON line per probe. What cannot be
 * found is logged and counted, and the run goes on.
 */
#include "app/TimelinePlayer.h"

#include "platform/adsdk/TestMainAdSdk.h"
#include "platform/adsdk/TestThirdAdSdk.h"
#include "platform/adsdk/TestVideoAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/SettingsStore.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace mallard {

using Json = nlohmann::json;

namespace {

using Kind = TimelineProbe::Kind;

// These are the same words that the timeline file uses for its probes, so a dump line carries the
// name it was asked by.
const char* probeName(Kind kind) {
    switch (kind) {
    case Kind::Store:
        return "store";
    case Kind::Active:
        return "active";
    case Kind::Text:
        return "text";
    case Kind::Sprite:
        return "sprite";
    case Kind::Fill:
        return "fill";
    case Kind::Scene:
        return "scene";
    case Kind::Ads:
        return "ads";
    case Kind::Urls:
        return "urls";
    case Kind::Log:
        return "log";
    }
    return "?";
}

// A network whose test service is not installed adds nothing and is no problem.
template <class Network> void addShows(Json& shows, const Engine& engine, const char* network) {
    if (const auto* sdk = engine.findService<Network>())
        for (const AdRecord& show : sdk->shows())
            shows.push_back(
                {{"network", network}, {"kind", adKindName(show.kind)}, {"unit", show.unitId}, {"frame", show.frame}});
}

} // namespace

// done_ is sized from timeline_ because the parameter has already been moved from.
TimelinePlayer::TimelinePlayer(Engine& engine, ScriptedInputBackend& input, Timeline timeline, std::string fileLabel,
                               std::FILE* out)
    : engine_(engine), input_(input), timeline_(std::move(timeline)), file_(std::move(fileLabel)), out_(out),
      done_(timeline_.events.size(), false) {}

// Returns whether another frame should run. An entry that runs in the last call has no frame after
// it, so input at the end of a timeline needs a later "end" to take effect.
bool TimelinePlayer::beforeFrame() {
    const int64_t frame = engine_.time().frameCount;
    // Releases go before new entries. If "Jump" is tapped at frame 10 and again at 11, the release
    // due at 11 comes first and the second press stands; the other way round it would be
    // cancelled.
    std::erase_if(releases_, [&](const Release& r) {
        if (frame < r.afterFrame) return false;
        if (r.event.action == TimelineEvent::Action::Key)
            input_.setKey(r.event.keyCode, false);
        else
            input_.setButton(r.event.name, false, r.event.device);
        return true;
    });
    for (size_t i = 0; i < timeline_.events.size(); ++i) {
        // due stays true once the moment has passed, so done_ is what keeps an entry from running
        // again.
        if (done_[i] || !due(timeline_.events[i])) continue;
        done_[i] = true;
        run(timeline_.events[i]);
    }
    std::fflush(out_);
    const bool allRun = std::ranges::all_of(done_, [](bool d) { return d; });
    // The small margin lets a summed time that falls just short of "end" count as reached.
    const bool ended = !timeline_.endSeconds || engine_.time().unscaledTime + kTimeEpsilon >= *timeline_.endSeconds;
    return !(allRun && ended);
}

bool TimelinePlayer::due(const TimelineEvent& event) const {
    // At or past the frame rather than exactly on it, so an entry is not lost if its frame number
    // was skipped.
    if (event.afterFrame) return engine_.time().frameCount >= *event.afterFrame;
    return engine_.time().unscaledTime + kTimeEpsilon >= *event.atSeconds;
}

void TimelinePlayer::run(const TimelineEvent& event) {
    // Presses are let go after the next frame: that frame sees them held and pressed.
    const auto pressFor = [&] {
        // The event is copied, as the release needs its name or key code and its device later.
        // Pressed at frame 10, it is let go before the frame that starts at count 11.
        if (event.press) releases_.push_back({event, engine_.time().frameCount + 1});
        // With "held": false both flags are false, so the entry releases the button or key.
        return event.press || event.held;
    };
    switch (event.action) {
    case TimelineEvent::Action::Axis:
        input_.setAxis(event.name, event.value, event.device);
        break;
    case TimelineEvent::Action::Button:
        input_.setButton(event.name, pressFor(), event.device);
        break;
    case TimelineEvent::Action::Key:
        input_.setKey(event.keyCode, pressFor());
        break;
    case TimelineEvent::Action::Click:
        // find has already reported a missing object, so there is no else branch here.
        if (SceneObject* object = find(event, event.name)) {
            if (auto* button = object->getComponent<Button>())
                engine_.service<UiService>().queueClick(*button);
            else
                problem(event, "\"" + event.name + "\" has no Button to click");
        }
        break;
    case TimelineEvent::Action::Dump:
        for (const TimelineProbe& probe : event.probes)
            dump(event, probe);
        break;
    }
}

// Prints one line for one probe. Ads, links and log carry their data under the probe's own name;
// probes with a subject put the key or path there and the result under "value".
void TimelinePlayer::dump(const TimelineEvent& event, const TimelineProbe& probe) {
    // Microseconds are plenty, and hide the rounding of a summed frame time (5.000000260770321).
    const double time = std::round(engine_.time().unscaledTime * 1e6) / 1e6;
    // The ordered type keeps the keys in the order they are added here; the plain one would sort
    // them by name.
    nlohmann::ordered_json line = {{"frame", engine_.time().frameCount}, {"time", time}, {"entry", event.index}};
    if (probe.kind == Kind::Scene) {
        line["scene"] = engine_.sceneName();
        line["requested"] = engine_.requestedScene();
    } else if (probe.subject.empty()) {
        line[probeName(probe.kind)] = read(event, probe);
    } else {
        line[probeName(probe.kind)] = probe.subject;
        line["value"] = read(event, probe);
    }
    // Indent -1 keeps the object on one line. With the replace handler, invalid UTF-8 in a text is
    // substituted instead of throwing.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fprintf(out_, "%s\n", text.c_str());
}

// A null result means that nothing could be read, and the reason has been passed to problem.
Json TimelinePlayer::read(const TimelineEvent& event, const TimelineProbe& probe) {
    switch (probe.kind) {
    case Kind::Store:
        return engine_.service<SettingsStore>().getInt(probe.subject);
    case Kind::Ads: {
        Json shows = Json::array();
        addShows<TestMainAdSdk>(shows, engine_, "main");
        addShows<TestVideoAdSdk>(shows, engine_, "video");
        addShows<TestThirdAdSdk>(shows, engine_, "third");
        // In the order they were shown, whichever network showed them.
        std::stable_sort(shows.begin(), shows.end(),
                         [](const Json& a, const Json& b) { return a["frame"] < b["frame"]; });
        return shows;
    }
    case Kind::Urls:
        if (const auto* opener = engine_.findService<RecordingUrlOpener>()) return opener->opened();
        problem(event, "opened links are recorded in headless runs only");
        return nullptr;
    case Kind::Log: {
        Json lines = Json::array();
        // logRead_ lives on between calls, so each log probe returns just the lines added since
        // the one before.
        for (; logRead_ < log_.lines().size(); ++logRead_)
            lines.push_back(log_.lines()[logRead_].text);
        return lines;
    }
    case Kind::Scene:
        return engine_.sceneName();
    default:
        break;
    }
    // Active, Text, Sprite and Fill are left here, and all four need an object.
    SceneObject* object = find(event, probe.subject);
    if (!object) return nullptr;
    if (probe.kind == Kind::Active) return object->activeSelf();
    if (probe.kind == Kind::Text) {
        if (const auto* text = object->getComponent<Text>()) return text->text;
    } else if (const auto* image = object->getComponent<Image>()) {
        // Both sides are wrapped in Json because a string and a number have no common type for the
        // conditional.
        return probe.kind == Kind::Sprite ? Json(image->sprite.name) : Json(image->fillAmount());
    }
    problem(event, "\"" + probe.subject + "\" has no " + (probe.kind == Kind::Text ? "Text" : "Image"));
    return nullptr;
}

// Splits at the first slash: "MainCanvas/PlayButton" looks for "PlayButton" below the root
// "MainCanvas". Without a slash the whole path is the root's name and the rest is empty.
SceneObject* TimelinePlayer::find(const TimelineEvent& event, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = std::string_view(path).substr(0, slash);
    const std::string_view rest =
        slash == std::string::npos ? std::string_view{} : std::string_view(path).substr(slash + 1);
    for (SceneObject* root : engine_.roots()) {
        if (root->name != rootName) continue;
        // Roots may share a name, so a miss under one goes on to the next.
        if (SceneObject* found = root->findDescendant(rest)) return found;
    }
    problem(event, "no object \"" + path + "\" in scene \"" + engine_.sceneName() + "\"");
    return nullptr;
}

// The count matters beyond the log: runHeadless exits with 1 when the player reports problems.
void TimelinePlayer::problem(const TimelineEvent& event, const std::string& message) {
    ++problems_;
    Log::error(file_ + ": events[" + std::to_string(event.index) + "]: " + message);
}

} // namespace mallard
