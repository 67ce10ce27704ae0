/*
 * Checks that the library turns a clip name into a loaded clip from the sounds folder, keeps it
 * for later lookups, and answers a bad name with null and one logged error.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace mallard {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(MALLARD_ASSET_DIR) / "sounds";

TEST(AudioClipLibrary, FindsClipsByNameAndKeepsThem) {
    AudioClipLibrary library(kSounds);
    const AudioClip* click = library.find("button_click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name, "button_click");
    // The same pointer comes back, so callers share one loaded clip.
    EXPECT_EQ(library.find("button_click"), click) << "read once, then kept";
}

TEST(AudioClipLibrary, AMissingOrUnsafeNameIsLoggedOnceAndGivesNothing) {
    LogCapture log;
    AudioClipLibrary library(kSounds);
    EXPECT_EQ(library.find("quack"), nullptr);
    EXPECT_EQ(library.find("quack"), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "sound clip \"quack\" not found: " + (kSounds / "quack.wav").string());

    // These could lead out of the folder; joining an absolute path, for instance, replaces the
    // folder altogether. They are refused for the name itself, not reported as files that were not
    // found.
    for (const char* name : {"../sounds/button_click", "/etc/passwd", "a\\b", ".hidden", ""}) {
        log.clear();
        EXPECT_EQ(library.find(name), nullptr) << name;
        ASSERT_EQ(log.errors().size(), 1u) << name;
        EXPECT_NE(log.errors()[0].find("not a valid clip name"), std::string::npos) << log.errors()[0];
    }
}

} // namespace
} // namespace mallard
