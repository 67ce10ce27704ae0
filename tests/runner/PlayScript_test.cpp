// scripts/play passes the player's arguments through, adding only what a run with no display needs.
#include "support/TempFolder.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace mallard {
namespace {

// The script's output, run with a stand-in for the game that prints each argument it is given in brackets.
std::string play(const test::TempFolder& files, const std::string& env, const std::string& args) {
    const std::string command = "env " + env + " MALLARD_GAME=" + (files / "game").string() + " " +
                                MALLARD_TEST_DATA_DIR + "/../../scripts/play " + args + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    return out;
}

TEST(PlayScript, AddsAFrameCountOnlyWhenNoArgumentDecidesTheLengthOfTheRun) {
    const test::TempFolder files;
    std::ofstream(files / "game") << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\n";
    ::chmod((files / "game").c_str(), 0700);
    struct Case {
        std::string args, seen;
    };
    const Case noDisplay[] = {
        {"", "[--headless][--frames][600]"},
        {"--frames 10", "[--headless][--frames][10]"},
        {"--frames=10", "[--headless][--frames=10]"},
        {"--timeline run.json", "[--headless][--timeline][run.json]"},
        {"--autoplay --levels 1", "[--headless][--autoplay][--levels][1]"},
        {"--replay run.replay", "[--headless][--replay][run.replay]"},
        {"--help", "[--headless][--help]"},
        {"--headless --scene Playground", "[--frames][600][--headless][--scene][Playground]"},
        {"--screenshot out.png --frames 5", "[--screenshot][out.png][--frames][5]"},  // a window's frame, offscreen
        {"--settings --frames", "[--headless][--frames][600][--settings][--frames]"}, // a file named like an option
    };
    for (const Case& c : noDisplay)
        EXPECT_EQ(play(files, "-u DISPLAY -u WAYLAND_DISPLAY", c.args), c.seen) << c.args;
    EXPECT_EQ(play(files, "DISPLAY=:0", ""), "");
    EXPECT_EQ(play(files, "DISPLAY=:0", "--frames 10"), "[--frames][10]");
}

} // namespace
} // namespace mallard
