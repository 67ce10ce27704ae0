#pragma once

#include "platform/anim/AnimatedComponent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

// One state of an animator: it plays `clip` on `layer`. When a clip that does not loop ends, the layer moves on to
// `next` (a state of the same layer) or, when `next` is empty, holds the last frame.
struct AnimatorState {
    std::string name;
    ClipAsset clip;
    int32_t layer = 0;
    float speed = 1.0f;
    std::string next;

    MALLARD_RECORD();
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;

    MALLARD_RECORD();
};

// A move to `to` when every condition holds, from the state `from`, or from any state of to's layer when `from` is
// empty. Checked once per frame, in the order listed; the first that applies cross-fades over fadeSeconds.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float fadeSeconds = 0.25f;

    MALLARD_RECORD();
};

// The state-machine animator on a model: named bool parameters, states played by name, a weight per layer and an
// overall speed. Each layer starts in its first listed state. Higher layers override lower ones by their weight;
// layer 0 starts at 1 and the others at 0, unless layerWeights says otherwise. Asking for a state, parameter or layer
// the animator does not have logs one line (once per request and name) and changes nothing.
class Animator : public AnimatedComponent {
    MALLARD_COMPONENT(Animator)

    std::vector<AnimatorState> states;
    std::vector<std::string> parameters; // the bool parameters, all false at first
    std::vector<AnimatorTransition> transitions;
    std::vector<float> layerWeights; // starting weights by layer

    // Reports states, transitions and weights that refer to what the animator does not have, one line each.
    void onCreated() override;

    bool setBool(std::string_view parameter, bool value);
    // The parameter's value; false (and logged) for a parameter the animator does not have.
    bool getBool(std::string_view parameter) const;
    // Switches the state's layer to it at once, from its start unless it is already the layer's state.
    bool play(std::string_view state);
    bool setLayerWeight(int32_t layer, float weight);
    float layerWeight(int32_t layer) const;
    // Overall playback rate of every layer.
    void setSpeed(float speed);
    float speed() const { return speed_; }

    int layerCount() const;
    // The state a layer is in (the one it is fading to during a transition); "" for a layer without states.
    std::string currentState(int32_t layer = 0) const;
    bool hasState(std::string_view state) const;

    void advance(float dt, ClipLibrary& library) override;

private:
    struct LayerRun {
        int current = -1;  // index into states; -1 for a layer without states
        int previous = -1; // the state fading out, or -1
        float currentTime = 0.0f;
        float previousTime = 0.0f;
        float fade = 1.0f; // 0 to 1: how far the move from previous to current has come
        float fadePerSecond = 0.0f;
        float weight = 0.0f;
    };
    struct Move {
        int from = -1; // -1: from any state of the layer
        int to = -1;   // -1: a transition that was reported and is left out
    };

    // Builds the layers, parameters and transitions from the fields on first use, so fields set in code after the
    // component was added count.
    void prepare() const;
    int stateIndex(std::string_view state) const;
    bool validLayer(int32_t layer) const;
    void enter(LayerRun& run, int state, float fadeSeconds) const;
    void applyTransitions();
    bool conditionsHold(const AnimatorTransition& transition) const;
    void advanceLayer(LayerRun& run, float dt, ClipLibrary& library);
    const std::shared_ptr<const AnimationClip>& clipOf(int state, ClipLibrary& library);
    void reportBadData() const;

    float speed_ = 1.0f; // the "speed" field
    mutable bool prepared_ = false;
    mutable std::vector<LayerRun> layers_;
    mutable std::map<std::string, bool, std::less<>> values_;
    mutable std::vector<Move> moves_;                         // by transition index
    std::vector<std::shared_ptr<const AnimationClip>> clips_; // by state index, resolved when first advanced
};

} // namespace mallard
