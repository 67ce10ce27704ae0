#pragma once

#include "platform/anim/AnimationClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mallard {

// Animation clips by name, loaded from DIRECTORY/NAME.json on first use and kept.
class ClipLibrary {
public:
    explicit ClipLibrary(std::filesystem::path directory);

    // The clip, or null when its file is missing or invalid (reported once per name, naming the file and key).
    // A file's "name" must be the file's own name.
    std::shared_ptr<const AnimationClip> find(std::string_view name);
    // Adds a clip made in code (tests, generated motion), replacing any clip of that name.
    void add(AnimationClip clip);

private:
    std::filesystem::path directory_;
    // Null entries remember names that failed, so they are reported once.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

} // namespace mallard
