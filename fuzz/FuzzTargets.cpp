#include "fuzz/FuzzTargets.h"

#include "GameTypes.h"
#include "app/Timeline.h"
#include "app/shell/PngImage.h"
#include "platform/PlatformTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/FileReader.h"
#include "platform/io/SceneFiles.h"
#include "platform/io/SceneReader.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ObjModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace mallard::fuzz {
namespace {

// The name errors must carry; a plain one, so a line that lost it is easy to see.
constexpr std::string_view kLabel = "fuzzed.input";

[[noreturn]] void broken(std::string_view what, std::string_view line = {}) {
    const std::string shown = printable(line);
    std::fprintf(stderr, "fuzz: %.*s: %s\n", static_cast<int>(what.size()), what.data(), shown.c_str());
    std::abort();
}

// Refused input: at least one error, each naming the file on a single line.
void checkVerdict(bool accepted, const std::vector<std::string>& errors) {
    if (!accepted && errors.empty()) broken("refused without an error");
    for (const std::string& e : errors) {
        if (e.find(kLabel) == std::string::npos) broken("an error does not name the file", e);
        if (std::ranges::any_of(e, [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            broken("an error does not fit on one line", e);
    }
}

// An engine that knows every component type, shared by the runs: scene files may name any of them.
Engine& engine() {
    static Engine* const shared = [] {
        auto* e = new Engine; // never destroyed: it lives as long as the fuzzing process
        registerPlatformTypes(e->types());
        registerGameTypes(e->types());
        return e;
    }();
    return *shared;
}

void readScene(std::string_view bytes, bool isTemplate) {
    LogCapture log;
    SceneReader reader(engine(), std::string(kLabel));
    const bool accepted = reader.read(std::string(bytes), isTemplate);
    checkVerdict(accepted, log.errors());
    // Building an accepted file sets every reference: the paths only a valid file reaches.
    if (accepted)
        while (!reader.build(SceneFiles::kObjectsPerSlice)) {
        }
    if (accepted && isTemplate && reader.takeRoots().size() != 1) broken("a template built other than one root");
}

void fuzzScene(std::string_view bytes) {
    readScene(bytes, false);
}

void fuzzTemplate(std::string_view bytes) {
    readScene(bytes, true);
}

void fuzzBuildList(std::string_view bytes) {
    LogCapture log;
    const SceneFiles files(std::string(kLabel), bytes);
    for (const std::string& name : files.sceneNames())
        if (!files.hasScene(name)) broken("a listed scene is not found", name);
    checkVerdict(true, log.errors());
}

// An accepted timeline holds only what its player can act on: each entry due at a time or after a frame count, never
// both and never before the start, a finite axis value, a key with a code, a name where the action needs one.
void checkTimeline(const Timeline& timeline) {
    if (timeline.endSeconds && !(std::isfinite(*timeline.endSeconds) && *timeline.endSeconds >= 0.0))
        broken("an accepted end is not a time");
    for (const TimelineEvent& e : timeline.events) {
        if (e.atSeconds.has_value() == e.afterFrame.has_value()) broken("an accepted entry is not due exactly once");
        if (e.atSeconds && !(std::isfinite(*e.atSeconds) && *e.atSeconds >= 0.0))
            broken("an accepted entry is due at no time");
        if (e.afterFrame && *e.afterFrame < 0) broken("an accepted entry is due before the first frame");
        switch (e.action) {
        case TimelineEvent::Action::Axis:
            if (!std::isfinite(e.value)) broken("an accepted axis value is not finite");
            [[fallthrough]];
        case TimelineEvent::Action::Button:
        case TimelineEvent::Action::Click:
            if (e.name.empty()) broken("an accepted entry names nothing");
            break;
        case TimelineEvent::Action::Key:
            if (e.keyCode <= 0) broken("an accepted key has no code");
            break;
        case TimelineEvent::Action::Dump:
            if (e.probes.empty()) broken("an accepted dump reads nothing");
            break;
        }
    }
}

void fuzzTimeline(std::string_view bytes) {
    std::vector<std::string> errors;
    const std::optional<Timeline> timeline = Timeline::parse(bytes, std::string(kLabel), errors);
    checkVerdict(timeline.has_value(), errors);
    if (timeline) checkTimeline(*timeline);
}

void fuzzClip(std::string_view bytes) {
    std::vector<std::string> errors;
    const std::optional<AnimationClip> clip = AnimationClip::parse(bytes, std::string(kLabel), errors);
    checkVerdict(clip.has_value(), errors);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void fuzzObj(std::string_view bytes) {
    LogCapture log;
    const std::optional<MeshData> mesh = parseObj(bytes, kLabel);
    checkVerdict(mesh.has_value(), log.errors());
    if (mesh)
        for (const Vertex& v : mesh->vertices)
            if (!finite(v.position) || !finite(v.normal)) broken("an accepted model holds a value that is not finite");
}

void fuzzMtl(std::string_view bytes) {
    LogCapture log;
    const bool accepted = MaterialLibrary().parse(bytes, kLabel);
    checkVerdict(accepted, log.errors());
}

void fuzzWav(std::string_view bytes) {
    LogCapture log;
    const std::optional<AudioClip> clip = AudioClip::decodeWav(bytes, "fuzzed", std::string(kLabel));
    checkVerdict(clip.has_value(), log.errors());
    if (clip && clip->samples.size() % static_cast<size_t>(clip->channels) != 0) broken("a partial sample frame");
}

void fuzzPng(std::string_view bytes) {
    LogCapture log;
    const std::optional<PngImage> image = decodePng(bytes, std::string(kLabel));
    checkVerdict(image.has_value(), log.errors());
    if (image && image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        broken("the pixels do not match the picture's size");
}

constexpr std::array kTargets = {
    FuzzTarget{"scene", fuzzScene}, FuzzTarget{"template", fuzzTemplate}, FuzzTarget{"build_list", fuzzBuildList},
    FuzzTarget{"clip", fuzzClip},   FuzzTarget{"obj", fuzzObj},           FuzzTarget{"mtl", fuzzMtl},
    FuzzTarget{"wav", fuzzWav},     FuzzTarget{"png", fuzzPng},           FuzzTarget{"timeline", fuzzTimeline},
};

} // namespace

std::span<const FuzzTarget> fuzzTargets() {
    return kTargets;
}

const FuzzTarget* findFuzzTarget(std::string_view name) {
    const auto it = std::ranges::find(kTargets, name, &FuzzTarget::name);
    return it == kTargets.end() ? nullptr : &*it;
}

} // namespace mallard::fuzz
