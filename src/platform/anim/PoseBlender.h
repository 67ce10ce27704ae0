#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mallard {

class Image;
class SceneObject;

// One clip's contribution to a layer: the clip at a time, with its weight in the layer.
struct ClipSample {
    std::shared_ptr<const AnimationClip> clip;
    float timeSeconds = 0.0f;
    float weight = 0.0f;
};

// Blends weighted clip samples, layer over layer, into the local transforms of the animated object's children and
// the fill amounts of their UI images.
// A child's pose starts from its rest pose (its local transform when it was first animated); each layer, from the
// lowest up, moves it toward the layer's pose by the layer weight times how much of the layer animates it.
// Children that no clip animated in a frame keep their transforms, so a clip that ended leaves its last pose.
class PoseBlender {
public:
    // Starts a pose of `root`'s children.
    void begin(SceneObject& root);
    // Adds one layer above those added since begin. Sample weights summing above 1 are normalised.
    void addLayer(std::span<const ClipSample> samples, float layerWeight);
    // Writes the pose to the children that some clip animated since begin.
    void apply();

private:
    struct LayerSum {
        glm::vec3 position{0.0f};
        glm::vec4 rotation{0.0f};
        float fill = 0.0f;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        float fillWeight = 0.0f;
    };
    struct Binding {
        Ref<SceneObject> object;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Ref<Image> image; // the image whose fill a track keys; unset until one does
        float restFill = 0.0f;
        float fill = 0.0f;
        LayerSum layer;       // the layer being added
        bool touched = false; // some clip animated it since begin
        bool missing = false; // no child at the path (reported once)
        bool noImage = false; // a fill track, but no image at the path (reported once)
    };

    // The binding of a path, made (unbound) the first time the path is seen.
    Binding& entry(const std::string& path);
    // The binding bound to its child, found when a track first reaches it (and again if the child is gone); null
    // (reported once) when there is no child at the path.
    Binding* bind(Binding& b, const std::string& path, const std::string& clipName);
    // The entries of a clip's tracks, by track: found once for each clip, not by path on every frame.
    std::vector<Binding*>& entriesOf(const std::shared_ptr<const AnimationClip>& clip);
    // The binding's image, found when a fill track first reaches it; false (reported once) when it has none.
    bool bindImage(Binding& b, const std::string& path, const std::string& clipName);
    void accumulate(const ClipSample& sample, float scale);

    struct ClipEntries {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<Binding*> tracks;
    };

    Ref<SceneObject> root_;
    std::map<std::string, Binding, std::less<>> bindings_;
    std::vector<Binding*> all_; // every entry of bindings_, in its order
    std::vector<ClipEntries> clipEntries_;
};

} // namespace mallard
