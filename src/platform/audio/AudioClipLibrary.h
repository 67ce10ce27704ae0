#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Service.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mallard {

// Sound clips by asset name: NAME is the file DIRECTORY/NAME.wav, read on first use and kept.
class AudioClipLibrary : public Service {
public:
    explicit AudioClipLibrary(std::filesystem::path directory);

    // The clip, or null when it is missing or unreadable. Each bad name is logged once, naming the file.
    const AudioClip* find(std::string_view name);
    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
    // Null entries remember names that failed, so they are reported once.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

} // namespace mallard
