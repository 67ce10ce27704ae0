#include "platform/anim/PoseBlender.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace mallard {
namespace {

glm::vec4 asVec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

} // namespace

void PoseBlender::begin(SceneObject& root) {
    root_ = Ref<SceneObject>(root);
    for (Binding* b : all_) {
        b->position = b->restPosition;
        b->rotation = b->restRotation;
        b->fill = b->restFill;
        b->touched = false;
    }
}

PoseBlender::Binding& PoseBlender::entry(const std::string& path) {
    auto [it, added] = bindings_.try_emplace(path);
    if (added) {
        // In the order of the paths, as the map has them: where two paths reach one child, the later one's pose
        // is the one it keeps.
        all_.clear();
        for (auto& [key, b] : bindings_)
            all_.push_back(&b);
    }
    return it->second;
}

std::vector<PoseBlender::Binding*>& PoseBlender::entriesOf(const std::shared_ptr<const AnimationClip>& clip) {
    for (ClipEntries& known : clipEntries_)
        if (known.clip == clip) return known.tracks;
    ClipEntries& added = clipEntries_.emplace_back(ClipEntries{clip, {}});
    for (const ClipTrack& track : clip->tracks)
        added.tracks.push_back(&entry(track.path));
    return added.tracks;
}

PoseBlender::Binding* PoseBlender::bind(Binding& b, const std::string& path, const std::string& clipName) {
    if (b.object) return &b;
    if (b.missing) return nullptr;
    SceneObject* target = root_ ? root_->findDescendant(path) : nullptr;
    if (!target) {
        b.missing = true;
        Log::error("animation clip \"" + clipName + "\" animates \"" + path + "\", which \"" +
                   (root_ ? root_->path() : std::string("?")) + "\" has no child at; that track is left out");
        return nullptr;
    }
    // The pose before any clip moved it: what a partly weighted layer blends back toward.
    b.object = Ref<SceneObject>(target);
    b.restPosition = b.position = target->transform().localPosition;
    b.restRotation = b.rotation = target->transform().localRotation;
    return &b;
}

bool PoseBlender::bindImage(Binding& b, const std::string& path, const std::string& clipName) {
    if (b.image) return true;
    if (b.noImage) return false;
    auto* image = b.object->getComponent<Image>();
    if (!image) {
        b.noImage = true;
        Log::error("animation clip \"" + clipName + "\" fills \"" + path +
                   "\", which has no Image; that fill is left out");
        return false;
    }
    b.image = Ref<Image>(image);
    b.restFill = b.fill = image->fillAmount();
    return true;
}

void PoseBlender::accumulate(const ClipSample& sample, float scale) {
    const float w = sample.weight * scale;
    const std::vector<Binding*>& entries = entriesOf(sample.clip);
    for (size_t i = 0; i < entries.size(); ++i) {
        const ClipTrack& track = sample.clip->tracks[i];
        Binding* b = bind(*entries[i], track.path, sample.clip->name);
        if (!b) continue;
        b->touched = true;
        if (!track.position.empty()) {
            b->layer.position += w * track.positionAt(sample.timeSeconds);
            b->layer.positionWeight += w;
        }
        if (!track.rotation.empty()) {
            glm::vec4 q = asVec4(track.rotationAt(sample.timeSeconds));
            // q and -q are one rotation: sum on the side of the current pose so they do not cancel.
            if (glm::dot(q, asVec4(b->rotation)) < 0.0f) q = -q;
            b->layer.rotation += w * q;
            b->layer.rotationWeight += w;
        }
        if (!track.fill.empty() && bindImage(*b, track.path, sample.clip->name)) {
            b->layer.fill += w * track.fillAt(sample.timeSeconds);
            b->layer.fillWeight += w;
        }
    }
}

void PoseBlender::addLayer(std::span<const ClipSample> samples, float layerWeight) {
    float total = 0.0f;
    for (const ClipSample& s : samples)
        total += s.clip ? s.weight : 0.0f;
    if (total <= 0.0f || layerWeight <= 0.0f) return;
    for (Binding* b : all_)
        b->layer = {};
    const float scale = total > 1.0f ? 1.0f / total : 1.0f;
    for (const ClipSample& s : samples)
        if (s.clip && s.weight > 0.0f) accumulate(s, scale);
    for (Binding* binding : all_) {
        Binding& b = *binding;
        const LayerSum& sum = b.layer;
        if (sum.positionWeight > 0.0f)
            b.position = glm::mix(b.position, sum.position / sum.positionWeight, layerWeight * sum.positionWeight);
        if (sum.rotationWeight > 0.0f) {
            const glm::vec4 r = glm::normalize(sum.rotation);
            b.rotation = glm::slerp(b.rotation, glm::quat(r.w, r.x, r.y, r.z), layerWeight * sum.rotationWeight);
        }
        if (sum.fillWeight > 0.0f) b.fill = glm::mix(b.fill, sum.fill / sum.fillWeight, layerWeight * sum.fillWeight);
    }
}

void PoseBlender::apply() {
    for (const Binding* b : all_) {
        SceneObject* object = b->object.get();
        if (!object || !b->touched) continue;
        object->transform().localPosition = b->position;
        object->transform().localRotation = b->rotation;
        if (b->image) b->image->setFillAmount(b->fill);
    }
}

} // namespace mallard
