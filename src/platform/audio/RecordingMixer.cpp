/*
 * Stands in for real sound output by writing down what it is asked to play. plays_ collects
 * one-shots and source starts in call order, while playing_ holds the current clip of each source
 * under the key from keyOf. The start, volume and stop calls for sources keep playing_ up to date,
 * and the query methods read the two.
 */
#include "platform/audio/RecordingMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace mallard {
namespace {

// The object that carries the source, for tests to compare with; null once it is gone.
SceneObject* objectOf(ObjectId source) {
    // The cast gives null both for an id that no longer resolves and for an object that is not a
    // component.
    auto* component = dynamic_cast<Component*>(Object::resolve(source));
    return component ? &component->gameObject() : nullptr;
}

} // namespace

RecordingMixer::SourceKey RecordingMixer::keyOf(ObjectId id) {
    // Widened before the shift so the index lands in the upper half: index 3 with generation 2
    // gives 0x0000000300000002.
    return {(static_cast<uint64_t>(id.index) << 32) | id.generation};
}

void RecordingMixer::playOneShot(const OneShot& shot) {
    SceneObject* object = objectOf(shot.source);
    // The clip pointer is read without a check, so callers must pass a clip.
    plays_.push_back({.clip = shot.clip->name,
                      .volume = shot.volume,
                      .sourceVolume = shot.sourceVolume,
                      .loop = false,
                      .oneShot = true,
                      .source = object,
                      .sourceName = object ? object->name : std::string(),
                      .frame = shot.frame});
}

void RecordingMixer::startSource(const SourcePlay& play) {
    SceneObject* object = objectOf(play.source);
    // volume already includes the source's own volume and mute, so sourceVolume is recorded as 1.
    plays_.push_back({.clip = play.clip->name,
                      .volume = play.volume,
                      .sourceVolume = 1.0f,
                      .loop = play.loop,
                      .oneShot = false,
                      .source = object,
                      .sourceName = object ? object->name : std::string(),
                      .frame = play.frame});
    // Overwrites the entry of a source that was already playing, so a source has at most one.
    playing_[keyOf(play.source)] = {play.clip->name, play.volume, play.loop};
}

void RecordingMixer::setSourceVolume(ObjectId source, float volume) {
    // Only the current state follows; the entry in plays_ keeps the volume the clip started with.
    // A source that is not playing is ignored.
    if (const auto it = playing_.find(keyOf(source)); it != playing_.end()) it->second.volume = volume;
}

void RecordingMixer::stopSource(ObjectId source) {
    playing_.erase(keyOf(source));
}

std::vector<RecordingMixer::Play> RecordingMixer::oneShots(std::string_view clip) const {
    std::vector<Play> out;
    for (const Play& play : plays_)
        if (play.oneShot && (clip.empty() || play.clip == clip)) out.push_back(play);
    return out;
}

const RecordingMixer::Playing* RecordingMixer::playing(ObjectId source) const {
    const auto it = playing_.find(keyOf(source));
    return it == playing_.end() ? nullptr : &it->second;
}

} // namespace mallard
