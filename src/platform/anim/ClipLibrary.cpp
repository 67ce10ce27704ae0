/*
 * Loads clips by name on first request and shares one copy of each. find makes the map entry
 * before it tries the file, so a failure at any later step leaves a null entry that later calls
 * return without reading or logging again.
 */
#include "platform/anim/ClipLibrary.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

#include <algorithm>

namespace mallard {
namespace {

// Clip names come from scene data and become file names: only plain names, never a path out of the folder.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ' ';
    });
}

} // namespace

ClipLibrary::ClipLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::shared_ptr<const AnimationClip> ClipLibrary::find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AnimationClip>& slot = clips_[std::string(name)];
    if (!isPlainName(name)) {
        Log::error("animation clip \"" + printable(name) + "\": not a plain file name; no clip is loaded");
        return slot;
    }
    const std::filesystem::path path = directory_ / (std::string(name) + ".json");
    const std::optional<std::string> text = readTextFile(path);
    if (!text) return slot;
    std::vector<std::string> errors;
    std::optional<AnimationClip> clip = AnimationClip::parse(*text, path.string(), errors);
    if (clip && clip->name != name)
        errors.push_back(printable(path.string() + ": \"name\" is \"" + clip->name + "\", not the file's name \"" +
                                   std::string(name) + "\""));
    for (const std::string& e : errors)
        Log::error(e);
    // parse returns a clip exactly when it adds no error, so an empty list means clip holds a
    // value.
    if (errors.empty()) slot = std::make_shared<const AnimationClip>(std::move(*clip));
    return slot;
}

// Components that already fetched a replaced clip keep the old one, since they hold shared
// pointers and look a name up only while theirs is null.
void ClipLibrary::add(AnimationClip clip) {
    // Copied out first, because the next statement moves the clip away.
    std::string name = clip.name;
    clips_[std::move(name)] = std::make_shared<const AnimationClip>(std::move(clip));
}

} // namespace mallard
