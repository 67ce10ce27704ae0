/*
 * Looks up sounds by name and loads each at its first request. find answers from the map when it
 * can; otherwise it checks the name, loads the file and stores the outcome, whether a clip or
 * null.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace mallard {
namespace {

// Clip names come from scene files: plain names only, so that no name reaches outside the sounds folder.
bool isPlainName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no path
    // separators.
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ' ';
    });
}

} // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

const AudioClip* AudioClipLibrary::find(std::string_view name) {
    // A stored null is returned like a clip, so a failed name is not tried again even if its file
    // appears later.
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (!isPlainName(name)) {
        Log::error("sound clip \"" + std::string(name) +
                   "\": not a valid clip name (letters, digits, _ - . and space)");
    } else {
        const std::filesystem::path file = directory_ / (std::string(name) + ".wav");
        if (!std::filesystem::exists(file))
            Log::error("sound clip \"" + std::string(name) + "\" not found: " + file.string());
        else if (auto loaded = AudioClip::loadWav(file, std::string(name)))
            clip = std::make_unique<AudioClip>(std::move(*loaded));
    }
    // The failing branches leave clip null, and that null is stored too. The map holds pointers,
    // so a clip's address stays the same as further names are added.
    return clips_.emplace(std::string(name), std::move(clip)).first->second.get();
}

} // namespace mallard
