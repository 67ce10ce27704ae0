#pragma once

#include "app/Timeline.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace mallard {

class Engine;
class SceneObject;
class ScriptedInputBackend;

// Plays a timeline on a running engine: before each frame it runs the entries that are due (input set on the
// scripted backend, clicks queued on the UI, dumps written to `out` as one JSON object per line). Problems met on
// the way (an object path that leads nowhere, a click on something that is no button) are logged, named by the
// file and entry, and counted; the run goes on so that later dumps still show what happened.
class TimelinePlayer {
public:
    TimelinePlayer(Engine& engine, ScriptedInputBackend& input, Timeline timeline, std::string fileLabel,
                   std::FILE* out = stdout);

    // Runs what is due before the next frame. False once every entry has run and the timeline's end has come:
    // then no further frame belongs to the run.
    bool beforeFrame();
    int problems() const { return problems_; }

private:
    bool due(const TimelineEvent& event) const;
    void run(const TimelineEvent& event);
    void dump(const TimelineEvent& event, const TimelineProbe& probe);
    nlohmann::json read(const TimelineEvent& event, const TimelineProbe& probe);
    // The object at "Root/Child/..." among the live roots, or null (a problem) when there is none.
    SceneObject* find(const TimelineEvent& event, const std::string& path);
    void problem(const TimelineEvent& event, const std::string& message);

    Engine& engine_;
    ScriptedInputBackend& input_;
    Timeline timeline_;
    std::string file_;
    std::FILE* out_;
    LogCapture log_{true}; // still shown on stderr; a "log" dump reads the lines since the last one
    size_t logRead_ = 0;
    std::vector<bool> done_;
    struct Release {
        TimelineEvent event;
        int64_t afterFrame;
    };
    std::vector<Release> releases_; // presses let go after their one frame
    int problems_ = 0;
};

} // namespace mallard
