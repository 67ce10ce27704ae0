#pragma once

#include "platform/anim/AnimatedComponent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

// The playing state of one clip of a clip player.
struct ClipState {
    std::string name;
    float speed = 1.0f;       // playback rate; 0 holds the clip still
    int32_t layer = 0;        // higher layers override lower ones by their weight
    float timeSeconds = 0.0f; // position in the clip
    float weight = 0.0f;      // 0 to 1, moving toward targetWeight during a fade
    float targetWeight = 0.0f;
    float fadePerSecond = 0.0f; // weight change per second while fading
    bool playing = false;
    std::shared_ptr<const AnimationClip> clip; // resolved on the first frame it is advanced
};

// The clip-based animation player on a model: plays and cross-fades its clips by name.
// Playing a clip stops the other clips of its layer; cross-fading fades it in and them out. A looping clip plays
// until stopped; a clip that does not loop stops at its end. Asking for a clip the player does not have logs one
// line (once per request and name) and changes nothing.
class ClipPlayer : public AnimatedComponent {
    MALLARD_COMPONENT(ClipPlayer)

    static constexpr float kDefaultFadeSeconds = 0.3f;

    ClipAsset clip;                // the default clip; the player has it even when `clips` does not list it
    std::vector<ClipAsset> clips;  // every clip the player has
    bool playAutomatically = true; // play the default clip whenever the component becomes enabled

    void onEnabled() override;

    // Plays the clip at full weight at once, stopping the other clips of its layer. A clip that is already playing
    // keeps its time.
    bool play(std::string_view name);
    // Fades the clip in over fadeSeconds and the other clips of its layer out. A clip already playing keeps its time.
    bool crossFade(std::string_view name, float fadeSeconds = kDefaultFadeSeconds);
    bool stop(std::string_view name);
    void stopAll();
    bool setSpeed(std::string_view name, float speed);
    bool setLayer(std::string_view name, int32_t layer);

    bool has(std::string_view name) const;
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Names of the clips playing now (fading out included), in the order they were first used.
    std::vector<std::string> playing() const;
    // The state of a clip the player has, or null for a clip it does not have. The state lives as long as the player.
    const ClipState* state(std::string_view name) const;

    void advance(float dt, ClipLibrary& library) override;

private:
    // The state of a clip the player has, created at its first use; null for a clip it does not have.
    ClipState* stateFor(std::string_view name) const;
    // The same, logging a refused request when the clip is missing.
    ClipState* findState(std::string_view name, const char* request);
    // Full weight at once; the other clips of its layer stop.
    void playAtOnce(ClipState& state);
    static void start(ClipState& state, float weight, float targetWeight, float fadePerSecond, bool fromStart);
    static void halt(ClipState& state);
    // Moves the state's fade and time on by dt; true when a clip that does not loop has reached its end.
    static bool advanceState(ClipState& state, float dt, ClipLibrary& library);

    // States in the order of their first use. Mutable: created on first use, also by the const queries.
    mutable std::deque<ClipState> states_;
};

} // namespace mallard
