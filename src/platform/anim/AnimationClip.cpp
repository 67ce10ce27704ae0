/*
 * Turns the JSON text of one clip into an AnimationClip and answers what its tracks hold at a
 * given time. Parsing puts each problem in the caller's error list and carries on past most of
 * them, so one run can report several; a clip comes back only when that run added none. Sampling
 * is a separate step: at() first brings a running clock into the clip, then the track methods look
 * up the keys around that time. They need keys in increasing time, which the parser checks, and at
 * least one key of the kind asked for, which they assert.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Transform.h"
#include "platform/io/FileReader.h"
#include "platform/io/JsonParser.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace mallard {

using Json = nlohmann::json;

namespace {

// The type test comes first, so fitsFloat is asked about numbers only.
bool isFloat(const Json& v) {
    return v.is_number() && fitsFloat(v);
}

// Index of the first key strictly later than t, by binary search, so the keys must be sorted. It
// is 0 before the first key and keys.size() at or after the last: with keys at 0, 0.5 and 1, a t
// of 0.5 gives 2.
template <class Key> size_t keyAfter(const std::vector<Key>& keys, float t) {
    auto it = std::ranges::upper_bound(keys, t, {}, &Key::timeSeconds);
    return static_cast<size_t>(it - keys.begin());
}

// Linear between keys, held before the first and after the last (so the last key's value is met exactly).
template <class Key> auto linearAt(const std::vector<Key>& keys, float t) {
    assert(!keys.empty());
    const size_t next = keyAfter(keys, t);
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    // The divisor is above 0 even when two keys share a time, because a is at or before t and b is
    // strictly after it. With keys at 0 and 8 seconds, a t of 2 mixes in 0.25 of b.
    return glm::mix(a.value, b.value, (t - a.timeSeconds) / (b.timeSeconds - a.timeSeconds));
}

// Reads one clip file, collecting every problem with its key.
class ClipParser {
public:
    ClipParser(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    std::optional<AnimationClip> parse(std::string_view text) {
        std::string syntax;
        const std::optional<Json> parsed = parseJson(text, syntax);
        // A syntax error or a root that is not an object ends the parse at once, since no key
        // could be read after it.
        if (!parsed) return fail(syntax);
        const Json& root = *parsed;
        if (!root.is_object()) return fail("expected a JSON object at the top level");
        // The caller's list may already hold messages, so success is judged by whether the count
        // grew, not by whether the list is empty.
        const size_t before = errors_.size();
        checkKeys(root, {"name", "length", "looping", "tracks"}, "");
        AnimationClip clip;
        if (!root.contains("name") || !root["name"].is_string() || root["name"].get<std::string>().empty())
            error("\"name\" must be a non-empty string");
        else
            clip.name = root["name"].get<std::string>();
        // contains is tested first because operator[] on a const Json must not be given a missing
        // key. A rejected length leaves the default of 1 second, and key times are then checked
        // against that, so more errors may follow from it.
        if (!root.contains("length") || !isFloat(root["length"]) || root["length"].get<float>() <= 0.0f)
            error("\"length\" must be a number of seconds above 0");
        else
            clip.lengthSeconds = root["length"].get<float>();
        if (root.contains("looping") && !root["looping"].is_boolean())
            error("\"looping\" must be a boolean");
        else
            clip.looping = root.value("looping", false);
        // Must come after the length is read, because key times are checked against it.
        readTracks(root, clip);
        if (errors_.size() != before) return std::nullopt;
        return clip;
    }

private:
    void readTracks(const Json& root, AnimationClip& clip) {
        if (!root.contains("tracks")) return;
        if (!root["tracks"].is_array()) return error("\"tracks\" must be an array");
        const Json& tracks = root["tracks"];
        for (size_t i = 0; i < tracks.size(); ++i) {
            const std::string at = "tracks[" + std::to_string(i) + "]";
            const Json& t = tracks[i];
            if (!t.is_object()) {
                error(at + " must be an object");
                continue;
            }
            checkKeys(t, {"path", "position", "rotation", "fill"}, at + ".");
            ClipTrack track;
            if (!t.contains("path") || !t["path"].is_string() || t["path"].get<std::string>().empty())
                error(at + ".path must be a non-empty string of child names");
            else
                track.path = t["path"].get<std::string>();
            readKeys(t, "position", "[time, x, y, z]", at, clip.lengthSeconds, [&](float time, const Json& v) {
                track.position.push_back({time, vec3At(v)});
            });
            readKeys(t, "rotation", "[time, x, y, z]", at, clip.lengthSeconds, [&](float time, const Json& v) {
                // Euler degrees become a quaternion once, here, so rotationAt can interpolate the
                // stored values directly.
                track.rotation.push_back({time, quatFromEulerDegrees(vec3At(v))});
            });
            readKeys(t, "fill", "[time, amount]", at, clip.lengthSeconds, [&](float time, const Json& v) {
                track.fill.push_back({time, v[1].get<float>()});
            });
            // An empty array counts as no keys, so a track with only "position": [] is reported.
            const auto keys = [&](const char* key) { return t.contains(key) && !t[key].empty(); };
            if (!keys("position") && !keys("rotation") && !keys("fill"))
                error(at + " keys neither position, rotation nor fill");
            // A faulty track is added too; its errors make parse drop the whole clip.
            clip.tracks.push_back(std::move(track));
        }
    }

    static glm::vec3 vec3At(const Json& key) { return {key[1].get<float>(), key[2].get<float>(), key[3].get<float>()}; }

    // Reads the keys of one kind: arrays shaped like `form` ("[time, x, y, z]"), times inside the clip, increasing.
    template <class Add>
    void readKeys(const Json& track, const char* key, const std::string& form, const std::string& at, float length,
                  Add add) {
        if (!track.contains(key)) return;
        const std::string where = at + "." + key;
        // The number of elements follows from the commas in the form: "[time, x, y, z]" has 3, so
        // 4 elements, and "[time, amount]" has 1, so 2.
        const size_t width = static_cast<size_t>(std::count(form.begin(), form.end(), ',')) + 1;
        if (!track[key].is_array()) return error(where + " must be an array of " + form + " keys");
        // Below every valid time, so a first key at 0 passes the order check.
        float lastTime = -1.0f;
        for (size_t k = 0; k < track[key].size(); ++k) {
            const Json& v = track[key][k];
            const std::string here = where + "[" + std::to_string(k) + "]";
            // The exact size matters to the add callbacks, which index the elements without
            // checking.
            if (!v.is_array() || v.size() != width ||
                !std::ranges::all_of(v, [](const Json& n) { return n.is_number(); })) {
                error(here + " must be " + form);
                continue;
            }
            if (auto big = std::ranges::find_if(v, [](const Json& n) { return !fitsFloat(n); }); big != v.end()) {
                error(here + ": " + big->dump() + " does not fit a 32-bit float");
                continue;
            }
            const float time = v[0].get<float>();
            if (time < 0.0f || time > length) error(here + ": time " + std::to_string(time) + " is outside the clip");
            // Equal times pass; only a step back is an error. lastTime moves on even after an
            // error, so times 0, 0.5, 0.2, 0.3 give one message, for 0.2, and not a second for
            // 0.3.
            if (time < lastTime) error(here + ": keys must be in increasing time");
            lastTime = time;
            add(time, v);
        }
    }

    // Optional keys are simply skipped when absent, so without this check a misspelt one would go
    // unnoticed.
    void checkKeys(const Json& object, const std::set<std::string>& known, const std::string& prefix) {
        for (const auto& [key, value] : object.items())
            if (!known.contains(key)) error("unknown key \"" + prefix + key + "\"");
    }

    // The nullopt_t result converts to parse's optional, so reporting and leaving fit in one
    // return statement.
    std::nullopt_t fail(const std::string& message) {
        error(message);
        return std::nullopt;
    }
    void error(const std::string& message) { errors_.push_back(printable(file_ + ": " + message)); }

    const std::string& file_;
    std::vector<std::string>& errors_;
};

} // namespace

glm::vec3 ClipTrack::positionAt(float timeSeconds) const {
    return linearAt(position, timeSeconds);
}

// Same lookup and holding as linearAt, but with slerp between the two keys, which keeps the result
// a unit rotation turning at an even rate.
glm::quat ClipTrack::rotationAt(float timeSeconds) const {
    assert(!rotation.empty());
    const size_t next = keyAfter(rotation, timeSeconds);
    if (next == 0) return rotation.front().value;
    if (next == rotation.size()) return rotation.back().value;
    const RotationKey& a = rotation[next - 1];
    const RotationKey& b = rotation[next];
    return glm::slerp(a.value, b.value, (timeSeconds - a.timeSeconds) / (b.timeSeconds - a.timeSeconds));
}

float ClipTrack::fillAt(float timeSeconds) const {
    return linearAt(fill, timeSeconds);
}

AnimationClip::Time AnimationClip::at(float timeSeconds) const {
    if (looping) {
        // fmod keeps the sign of the time, so a clock running backwards needs one length added: in
        // a 1 second clip 2.5 becomes 0.5, and -0.25 becomes 0.75. A looping clip never reports an
        // end.
        float wrapped = std::fmod(timeSeconds, lengthSeconds);
        if (wrapped < 0.0f) wrapped += lengthSeconds;
        return {wrapped, false};
    }
    // Strictly below 0, so a clip that has just started at 0 does not count as ended.
    if (timeSeconds < 0.0f) return {0.0f, true};
    // Returns the exact length rather than the clock, so a key placed at the end is met even when
    // rounding left the time slightly short: in a 1 second clip, 0.99995 gives 1.
    if (timeSeconds >= lengthSeconds - kClipTimeEpsilon) return {lengthSeconds, true};
    return {timeSeconds, false};
}

std::optional<AnimationClip> AnimationClip::parse(std::string_view text, const std::string& fileLabel,
                                                  std::vector<std::string>& errors) {
    // The parser keeps references to the label and the error list, so it is used up within this
    // one expression.
    return ClipParser(fileLabel, errors).parse(text);
}

} // namespace mallard
