#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

// Summing a fixed dt drifts by rounding: a clip end or a fade end within these of the clock counts as reached, so a
// 0.3 s fade at 60 frames per second ends on frame 18, not 19.
inline constexpr float kClipTimeEpsilon = 1e-4f;
inline constexpr float kFadeEpsilon = 1e-4f;

struct PositionKey {
    float timeSeconds = 0.0f;
    glm::vec3 value{0.0f};
};

struct RotationKey {
    float timeSeconds = 0.0f;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct FillKey {
    float timeSeconds = 0.0f;
    float value = 0.0f;
};

// The keyframed local position and rotation of one child of the animated object, by path of child names
// ("Body/Head"), and the fill amount of the child's UI image (a loading bar filled by a clip). A track keys any of
// the three; keys are in increasing time.
struct ClipTrack {
    std::string path;
    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;
    std::vector<FillKey> fill;

    // Linear between keys, held before the first and after the last. Asserts the keys are not empty.
    glm::vec3 positionAt(float timeSeconds) const;
    // Spherical between keys, held before the first and after the last. Asserts the keys are not empty.
    glm::quat rotationAt(float timeSeconds) const;
    // Linear between keys, held before the first and after the last, so a clip that ended shows its last key
    // exactly. Asserts the keys are not empty.
    float fillAt(float timeSeconds) const;
};

// An animation clip asset: assets/anims/NAME.json
//   {"name": "duck_walk", "length": 1.0, "looping": true,
//    "tracks": [{"path": "Body", "position": [[0, 0, 0, 0], [0.5, 0, 0.1, 0]],
//                "rotation": [[0, 0, 0, 0], [0.5, 0, 10, 0]]},
//               {"path": "Bar/Fill", "fill": [[0, 0], [8, 1]]}]}
// Position keys are [time, x, y, z]; rotation keys [time, x, y, z] in Euler degrees, like transforms in scene files;
// fill keys [time, amount].
struct AnimationClip {
    std::string name;
    float lengthSeconds = 1.0f;
    bool looping = false;
    std::vector<ClipTrack> tracks;

    struct Time {
        float seconds = 0.0f;
        bool ended = false; // a clip that does not loop ran past its end (or, played backwards, its start)
    };
    // A playback time in the clip: wrapped into the clip when it loops, held at the end it reached otherwise.
    Time at(float timeSeconds) const;

    // Parses a clip file; nullopt when it is not a valid clip, with each problem in `errors`, naming `fileLabel`
    // and the key.
    static std::optional<AnimationClip> parse(std::string_view text, const std::string& fileLabel,
                                              std::vector<std::string>& errors);
};

} // namespace mallard
