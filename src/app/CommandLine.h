#pragma once

#include <filesystem>
#include <iostream>
#include <string>
#include <variant>

namespace mallard {

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    int frames = 0; // 0: not given; a window then runs until it is closed, a headless run 60 frames
    float dt = 1.0f / 60.0f;
    std::string scene;
    bool sceneGiven = false;
    std::string settingsPath;
    std::string screenshotPath;
    bool autoplay = false;
    int autoplayLevels = 20;
    std::string timelinePath; // a scripted run: the timeline decides its input, its dumps and its length
    std::string recordPath;   // --record: every input given, per frame, into this replay file
    std::string replayPath;   // --replay: play this replay file back, checking every frame
    bool checkLayout = false; // --check-layout: the layout of every screen, checked headless
    bool printWrites = false; // --print-writes: a line on stderr before each settings write and once it is durable
    std::filesystem::path assetRoot = MALLARD_ASSET_DIR;
};

// The options, or the exit code to leave with: 0 after --help (printed on out), 2 after a bad argument (one line on
// err naming the option and what is wrong with it).
std::variant<RunOptions, int> parseArguments(int argc, const char* const* argv, std::ostream& out = std::cout,
                                             std::ostream& err = std::cerr);

} // namespace mallard
