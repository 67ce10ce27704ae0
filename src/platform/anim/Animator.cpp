/*
 * Runs one small state machine per layer and blends the results into a single pose each frame. The
 * public fields describe the machine; prepare turns them into layers, parameter values and
 * resolved transitions, and the public methods that use those call it first. advance then takes
 * transitions, moves each layer's clocks and fade, and hands weighted samples to the pose. A layer
 * changes state through a transition, through play or when its clip ends, and all three go through
 * enter.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/ClipLibrary.h"

#include <algorithm>
#include <set>

namespace mallard {

MALLARD_DEFINE_RECORD(AnimatorState, "AnimatorState", field<&AnimatorState::name>("name"),
                      field<&AnimatorState::clip>("clip"), field<&AnimatorState::layer>("layer"),
                      field<&AnimatorState::speed>("speed"), field<&AnimatorState::next>("next"));

MALLARD_DEFINE_RECORD(AnimatorCondition, "AnimatorCondition", field<&AnimatorCondition::parameter>("parameter"),
                      field<&AnimatorCondition::value>("value"));

MALLARD_DEFINE_RECORD(AnimatorTransition, "AnimatorTransition", field<&AnimatorTransition::from>("from"),
                      field<&AnimatorTransition::to>("to"), field<&AnimatorTransition::conditions>("conditions"),
                      field<&AnimatorTransition::fadeSeconds>("fadeSeconds").range(0, 3600));

MALLARD_DEFINE_COMPONENT(Animator,
                         {.fields = {field<&Animator::states>("states"), field<&Animator::parameters>("parameters"),
                                     field<&Animator::transitions>("transitions"),
                                     field<&Animator::layerWeights>("layerWeights"),
                                     field<&Animator::speed_>("speed")}});

namespace {

// The fade from a state that ended to its `next` state.
constexpr float kNextFadeSeconds = 0.25f;

} // namespace

void Animator::onCreated() {
    AnimatedComponent::onCreated();
    reportBadData();
}

void Animator::reportBadData() const {
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        const std::string at = "states[" + std::to_string(i) + "]";
        // insert reports false for a name already seen. The first state with a name keeps it,
        // since stateIndex returns the first match.
        if (s.name.empty() || !names.insert(s.name).second)
            refuse(at + ": state names must be present and unique (\"" + s.name + "\")");
        if (s.layer < 0) refuse(at + ": layer " + std::to_string(s.layer) + " is below 0; the state is never entered");
        // An empty next is allowed: the 0 only gets it past the first test, and the second does
        // not use it as an index.
        const int next = s.next.empty() ? 0 : stateIndex(s.next);
        if (next < 0 || (!s.next.empty() && states[static_cast<size_t>(next)].layer != s.layer))
            refuse(at + ".next \"" + s.next + "\" is not a state of layer " + std::to_string(s.layer));
    }
    std::set<std::string, std::less<>> params;
    for (const std::string& p : parameters)
        if (p.empty() || !params.insert(p).second)
            refuse("parameters: names must be present and unique (\"" + p + "\")");
    // The loops below read moves_ and the layer count, which prepare builds from the fields.
    prepare();
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string at = "transitions[" + std::to_string(i) + "]";
        if (moves_[i].to < 0) refuse(at + ": \"" + t.from + "\" to \"" + t.to + "\" is not a move within one layer");
        for (const AnimatorCondition& c : t.conditions)
            if (!params.contains(c.parameter)) refuse(at + ": no parameter \"" + c.parameter + "\"");
    }
    // Only weights past the last layer are reported: with states on layers 0 and 1, a third weight
    // is index 2 and has no layer. Too few weights are fine, as prepare fills in defaults.
    for (size_t i = static_cast<size_t>(layerCount()); i < layerWeights.size(); ++i)
        refuse("layerWeights[" + std::to_string(i) + "]: the animator has no layer " + std::to_string(i));
    // The check is not the first use: an animator added to an active object is checked before code fills it in.
    prepared_ = false;
}

// Const so that the getters can trigger it; what it fills is mutable. Layers and moves hold
// indices into states, so once it has run, reordering or removing states would make those indices
// point at the wrong ones.
void Animator::prepare() const {
    if (prepared_) return;
    prepared_ = true;
    int count = 0;
    // The count is the highest layer plus one, so states on layers 0 and 2 give three layers, and
    // layer 1 keeps current at -1. A negative layer adds nothing.
    for (const AnimatorState& s : states)
        count = std::max(count, s.layer + 1);
    layers_.assign(static_cast<size_t>(count), {});
    for (size_t l = 0; l < layers_.size(); ++l)
        layers_[l].weight = l < layerWeights.size() ? std::clamp(layerWeights[l], 0.0f, 1.0f) : (l == 0 ? 1.0f : 0.0f);
    // Runs backwards so that the first listed state of a layer is written last and wins: with
    // states 0 and 2 on one layer, current is set to 2 and then to 0.
    for (size_t i = states.size(); i-- > 0;)
        if (states[i].layer >= 0) layers_[static_cast<size_t>(states[i].layer)].current = static_cast<int>(i);
    for (const std::string& p : parameters)
        values_.emplace(p, false);
    moves_.clear();
    for (const AnimatorTransition& t : transitions) {
        const int to = stateIndex(t.to);
        const int from = t.from.empty() ? -1 : stateIndex(t.from);
        // An unknown from also resolves to -1, the value for any state, so the name itself is
        // tested for being empty. Otherwise a misspelt from would make the move apply everywhere.
        const bool valid = to >= 0 && states[static_cast<size_t>(to)].layer >= 0 &&
                           (t.from.empty() || (from >= 0 && states[static_cast<size_t>(from)].layer ==
                                                                states[static_cast<size_t>(to)].layer));
        // An entry is added for invalid transitions too, so that moves_[i] always belongs to
        // transitions[i].
        moves_.push_back(valid ? Move{from, to} : Move{});
    }
}

// Only stores the value. Transitions see it at the next advance, and it stays until it is set
// again.
bool Animator::setBool(std::string_view parameter, bool value) {
    prepare();
    auto it = values_.find(parameter);
    if (it == values_.end()) {
        refuse("setBool \"" + std::string(parameter) + "\": the animator has no such parameter; nothing changes");
        return false;
    }
    record(AnimRequestKind::SetBool, std::string(parameter), value ? 1.0f : 0.0f);
    it->second = value;
    return true;
}

bool Animator::getBool(std::string_view parameter) const {
    prepare();
    auto it = values_.find(parameter);
    if (it != values_.end()) return it->second;
    refuse("getBool \"" + std::string(parameter) + "\": the animator has no such parameter; reads false");
    return false;
}

bool Animator::play(std::string_view state) {
    prepare();
    const int index = stateIndex(state);
    if (index < 0 || states[static_cast<size_t>(index)].layer < 0) {
        refuse("play \"" + std::string(state) + "\": the animator has no such state; nothing changes");
        return false;
    }
    record(AnimRequestKind::Play, std::string(state));
    LayerRun& run = layers_[static_cast<size_t>(states[static_cast<size_t>(index)].layer)];
    // A state that is already current runs on, along with any fade into it. Otherwise the fade of
    // 0 makes enter cut straight over and drop a fade in progress.
    if (run.current != index) enter(run, index, 0.0f);
    return true;
}

bool Animator::setLayerWeight(int32_t layer, float weight) {
    prepare();
    if (!validLayer(layer)) {
        refuse("setLayerWeight " + std::to_string(layer) + ": the animator has no such layer; nothing changes");
        return false;
    }
    // The request is recorded with the weight as given, while the layer keeps it within 0 to 1, so
    // 1.5 is stored as 1.
    record(AnimRequestKind::SetLayerWeight, "", weight, layer);
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    return true;
}

float Animator::layerWeight(int32_t layer) const {
    prepare();
    return validLayer(layer) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::setSpeed(float speed) {
    record(AnimRequestKind::SetSpeed, "", speed);
    speed_ = speed;
}

int Animator::layerCount() const {
    prepare();
    return static_cast<int>(layers_.size());
}

std::string Animator::currentState(int32_t layer) const {
    prepare();
    if (!validLayer(layer) || layers_[static_cast<size_t>(layer)].current < 0) return "";
    return states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].current)].name;
}

bool Animator::hasState(std::string_view state) const {
    return stateIndex(state) >= 0;
}

// An empty name gives -1 even if a state has an empty name, so callers can pass an unset next
// without a test of their own.
int Animator::stateIndex(std::string_view state) const {
    auto it = std::ranges::find(states, state, &AnimatorState::name);
    return it == states.end() || state.empty() ? -1 : static_cast<int>(it - states.begin());
}

// Checks against the built layers, so callers must have run prepare.
bool Animator::validLayer(int32_t layer) const {
    return layer >= 0 && layer < static_cast<int32_t>(layers_.size());
}

// A layer holds at most two states. A move made during a fade turns the current state into the one
// fading out and forgets the older one. With no fade time, or no current state, the new state has
// full weight at once.
void Animator::enter(LayerRun& run, int state, float fadeSeconds) const {
    if (fadeSeconds > 0.0f && run.current >= 0) {
        run.previous = run.current;
        // Saved before currentTime is reset below, so the outgoing state goes on from where it
        // was.
        run.previousTime = run.currentTime;
        run.fade = 0.0f;
        run.fadePerSecond = 1.0f / fadeSeconds;
    } else {
        run.previous = -1;
        run.fade = 1.0f;
    }
    run.current = state;
    run.currentTime = 0.0f;
}

// With no conditions this is true, so such a transition is taken as soon as its from state
// matches. A parameter that does not exist makes it false.
bool Animator::conditionsHold(const AnimatorTransition& transition) const {
    return std::ranges::all_of(transition.conditions, [&](const AnimatorCondition& c) {
        auto it = values_.find(c.parameter);
        return it != values_.end() && it->second == c.value;
    });
}

void Animator::applyTransitions() {
    // At most one move per layer and call. Without this, A to B and B to C could both be taken in
    // one frame, and B would never show.
    std::vector<bool> moved(layers_.size(), false);
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Move& m = moves_[i];
        if (m.to < 0) continue;
        const auto layer = static_cast<size_t>(states[static_cast<size_t>(m.to)].layer);
        LayerRun& run = layers_[layer];
        // Skipping a move to the current state keeps an any-state transition from restarting its
        // target every frame while its conditions hold.
        if (moved[layer] || run.current == m.to || (m.from >= 0 && run.current != m.from)) continue;
        if (!conditionsHold(transitions[i])) continue;
        enter(run, m.to, transitions[i].fadeSeconds);
        moved[layer] = true;
    }
}

const std::shared_ptr<const AnimationClip>& Animator::clipOf(int state, ClipLibrary& library) {
    // Sized to states, so repeated calls do not reallocate and the references returned earlier in
    // a frame stay valid while the number of states is unchanged.
    clips_.resize(states.size());
    auto& slot = clips_[static_cast<size_t>(state)];
    const ClipAsset& asset = states[static_cast<size_t>(state)].clip;
    // A slot that is still null asks the library again on each call; the library remembers failed
    // names, so the file is not read again.
    if (!slot && !asset.empty()) slot = library.find(asset.name);
    return slot;
}

void Animator::advanceLayer(LayerRun& run, float dt, ClipLibrary& library) {
    if (run.current < 0) return;
    const AnimatorState& state = states[static_cast<size_t>(run.current)];
    const auto& clip = clipOf(run.current, library);
    run.currentTime += dt * speed_ * state.speed;
    // A state without a clip has no end: its clock just counts on and its next is not followed.
    if (clip) {
        const AnimationClip::Time t = clip->at(run.currentTime);
        run.currentTime = t.seconds;
        const int next = stateIndex(state.next);
        // The state that ended becomes previous and is held at its end by the code below while it
        // fades out.
        if (t.ended && next >= 0 && states[static_cast<size_t>(next)].layer == state.layer)
            enter(run, next, kNextFadeSeconds);
    }
    if (run.previous < 0) return;
    const auto& previousClip = clipOf(run.previous, library);
    run.previousTime += dt * speed_ * states[static_cast<size_t>(run.previous)].speed;
    if (previousClip) run.previousTime = previousClip->at(run.previousTime).seconds;
    // The fade runs on plain dt, so playback speed does not change its length. A fade begun
    // earlier in this frame already moves: 0.25 seconds is 4 per second, so a dt of 0.05 brings it
    // to 0.2.
    run.fade = std::min(1.0f, run.fade + run.fadePerSecond * dt);
    if (run.fade >= 1.0f - kFadeEpsilon) {
        run.fade = 1.0f;
        run.previous = -1;
    }
}

void Animator::advance(float dt, ClipLibrary& library) {
    prepare();
    // Transitions come before the clocks, so a state entered here is advanced by dt in the same
    // frame.
    applyTransitions();
    pose_.begin(gameObject());
    // Layers are added from 0 upwards, the order in which higher ones override lower ones.
    for (LayerRun& run : layers_) {
        advanceLayer(run, dt, library);
        if (run.current < 0) continue;
        // The weights of the two samples add up to 1: a fade of 0.2 gives the current state 0.2
        // and the previous one 0.8.
        std::vector<ClipSample> samples{{clipOf(run.current, library), run.currentTime, run.fade}};
        if (run.previous >= 0) samples.push_back({clipOf(run.previous, library), run.previousTime, 1.0f - run.fade});
        pose_.addLayer(samples, run.weight);
    }
    pose_.apply();
}

} // namespace mallard
