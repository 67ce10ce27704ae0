/*
 * Plays clips by name and blends those that are running into one pose each frame. Every name in
 * use has a ClipState with its own clock, speed, layer and weight, and the request methods only
 * change these states. advance then moves the playing ones on, groups their samples by layer,
 * applies the pose and halts those that finished. Starting a clip with play or crossFade affects
 * other clips on its own layer only.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/anim/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mallard {

MALLARD_DEFINE_COMPONENT(ClipPlayer, {.fields = {field<&ClipPlayer::clip>("clip"), field<&ClipPlayer::clips>("clips"),
                                                 field<&ClipPlayer::playAutomatically>("playAutomatically")}});

// Starts the clip through stateFor and playAtOnce, so unlike play it records no request.
void ClipPlayer::onEnabled() {
    if (!playAutomatically || clip.empty()) return;
    if (ClipState* s = stateFor(clip.name)) playAtOnce(*s);
}

bool ClipPlayer::play(std::string_view name) {
    ClipState* s = findState(name, "play");
    if (!s) return false;
    record(AnimRequestKind::Play, std::string(name));
    playAtOnce(*s);
    return true;
}

void ClipPlayer::playAtOnce(ClipState& s) {
    for (ClipState& other : states_)
        if (&other != &s && other.layer == s.layer) halt(other);
    // A clip that is already playing keeps its time, but goes to full weight and loses any fade.
    start(s, 1.0f, 1.0f, 0.0f, !s.playing);
}

bool ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    ClipState* s = findState(name, "crossFade");
    if (!s) return false;
    record(AnimRequestKind::CrossFade, std::string(name), fadeSeconds);
    // Weight change per second, with 0 standing for a cut. A 0.5 second fade gives 2 per second,
    // so a clip fading out from weight 0.4 is gone after 0.2 seconds.
    const float rate = fadeSeconds > 0.0f ? 1.0f / fadeSeconds : 0.0f;
    for (ClipState& other : states_) {
        if (&other == s || other.layer != s->layer || !other.playing) continue;
        if (rate == 0.0f) {
            halt(other);
        } else {
            other.targetWeight = 0.0f;
            other.fadePerSecond = rate;
        }
    }
    // Read before start sets playing. A clip that is already running keeps its time and fades on
    // from its present weight, so the pose does not jump.
    const bool fromStart = !s->playing;
    start(*s, fromStart ? 0.0f : s->weight, 1.0f, rate, fromStart);
    // With a rate of 0 advanceState never moves the weight, so a newly started clip would stay at
    // 0.
    if (rate == 0.0f) s->weight = 1.0f;
    return true;
}

bool ClipPlayer::stop(std::string_view name) {
    ClipState* s = findState(name, "stop");
    if (!s) return false;
    record(AnimRequestKind::Stop, std::string(name));
    halt(*s);
    return true;
}

void ClipPlayer::stopAll() {
    record(AnimRequestKind::Stop, "");
    for (ClipState& s : states_)
        halt(s);
}

bool ClipPlayer::setSpeed(std::string_view name, float speed) {
    ClipState* s = findState(name, "setSpeed");
    if (!s) return false;
    record(AnimRequestKind::SetSpeed, std::string(name), speed);
    s->speed = speed;
    return true;
}

bool ClipPlayer::setLayer(std::string_view name, int32_t layer) {
    ClipState* s = findState(name, "setLayer");
    if (!s) return false;
    record(AnimRequestKind::SetLayer, std::string(name), 0.0f, layer);
    // Clips already playing on the new layer are not stopped; they play on beside this one.
    s->layer = layer;
    return true;
}

bool ClipPlayer::has(std::string_view name) const {
    if (name.empty()) return false;
    return clip.name == name || std::ranges::any_of(clips, [&](const ClipAsset& c) { return c.name == name; });
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const ClipState* s = state(name);
    return s && s->playing;
}

bool ClipPlayer::isPlaying() const {
    return std::ranges::any_of(states_, [](const ClipState& s) { return s.playing; });
}

std::vector<std::string> ClipPlayer::playing() const {
    std::vector<std::string> names;
    for (const ClipState& s : states_)
        if (s.playing) names.push_back(s.name);
    return names;
}

const ClipState* ClipPlayer::state(std::string_view name) const {
    return stateFor(name);
}

// Makes the state on first request, even for a query such as isPlaying. Names the player does not
// have are turned away first, so they leave no state behind.
ClipState* ClipPlayer::stateFor(std::string_view name) const {
    if (!has(name)) return nullptr;
    auto it = std::ranges::find(states_, name, &ClipState::name);
    if (it != states_.end()) return &*it;
    ClipState& added = states_.emplace_back();
    added.name = name;
    return &added;
}

ClipState* ClipPlayer::findState(std::string_view name, const char* request) {
    ClipState* s = stateFor(name);
    if (!s)
        refuse(std::string(request) + " \"" + std::string(name) + "\": the player has no such clip; nothing changes");
    return s;
}

void ClipPlayer::start(ClipState& s, float weight, float targetWeight, float fadePerSecond, bool fromStart) {
    if (fromStart) s.timeSeconds = 0.0f;
    s.playing = true;
    s.weight = weight;
    s.targetWeight = targetWeight;
    s.fadePerSecond = fadePerSecond;
}

// Speed and layer are kept for the next start; only playback is reset.
void ClipPlayer::halt(ClipState& s) {
    s.playing = false;
    s.weight = 0.0f;
    s.targetWeight = 0.0f;
    s.fadePerSecond = 0.0f;
    s.timeSeconds = 0.0f;
}

bool ClipPlayer::advanceState(ClipState& s, float dt, ClipLibrary& library) {
    if (!s.clip) s.clip = library.find(s.name);
    if (s.fadePerSecond > 0.0f) {
        const float step = s.fadePerSecond * dt;
        // Moves towards the target from either side and stops on it: at weight 0.95 a step of 0.1
        // gives 1, not 1.05.
        s.weight = s.weight < s.targetWeight ? std::min(s.weight + step, s.targetWeight)
                                             : std::max(s.weight - step, s.targetWeight);
        if (std::abs(s.weight - s.targetWeight) < kFadeEpsilon) {
            s.weight = s.targetWeight;
            s.fadePerSecond = 0.0f;
        }
    }
    s.timeSeconds += dt * s.speed;
    // Without a clip there is no end to reach, so the state plays on until it is stopped or faded
    // out.
    if (!s.clip) return false;
    const AnimationClip::Time t = s.clip->at(s.timeSeconds);
    s.timeSeconds = t.seconds;
    return t.ended;
}

void ClipPlayer::advance(float dt, ClipLibrary& library) {
    // Ordered by layer number, so lower layers reach the pose before higher ones.
    std::map<int32_t, std::vector<ClipSample>> layers;
    std::vector<ClipState*> finished;
    for (ClipState& s : states_) {
        if (!s.playing) continue;
        const bool ended = advanceState(s, dt, library);
        layers[s.layer].push_back({s.clip, s.timeSeconds, s.weight});
        // A clip ends on its last frame: sampled there once, it then stops and the children keep that pose.
        if (ended || (s.targetWeight == 0.0f && s.weight == 0.0f)) finished.push_back(&s);
    }
    pose_.begin(gameObject());
    for (const auto& [layer, samples] : layers)
        pose_.addLayer(samples, 1.0f);
    pose_.apply();
    // Halting waits until the pose is applied, because it clears the time and weight of the final
    // frame.
    for (ClipState* s : finished)
        halt(*s);
}

} // namespace mallard
