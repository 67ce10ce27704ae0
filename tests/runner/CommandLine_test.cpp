/*
 * Runs parseArguments on whole command lines and checks which of its two results comes back: the
 * options of a run, or an exit code that ends the program. Refused input gives code 2 with its
 * message on the error stream and nothing on the output stream, while --help gives 0 and prints to
 * the output stream. The parse helper captures both streams, so tests can check the text along
 * with the result.
 */
#include "app/CommandLine.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace mallard;

namespace {

struct Parsed {
    std::variant<RunOptions, int> result;
    std::string out, err;

    // -1 means that no exit code was returned and the run may go ahead, which keeps it apart from
    // 0 for help and 2 for a refusal.
    int exitCode() const { return std::holds_alternative<int>(result) ? std::get<int>(result) : -1; }
    // Throws std::bad_variant_access if parsing ended in an exit code, so most callers assert
    // exitCode() == -1 first.
    const RunOptions& options() const { return std::get<RunOptions>(result); }
    // Without a newline, find gives npos and substr returns the whole text.
    std::string firstErrorLine() const { return err.substr(0, err.find('\n')); }
};

// Splits at spaces, as a shell would for these simple arguments.
Parsed parse(const std::string& line) {
    // The first word stands in for the program name, as argv[0] does in a real start.
    std::vector<std::string> words{"mallard"};
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    // Holds pointers into the strings of words, so words must be complete before this is filled
    // and must outlive the parse.
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    std::ostringstream out, err;
    // The two texts start empty and are copied in below, once the parser has written to the
    // streams.
    Parsed parsed{parseArguments(static_cast<int>(argv.size()), argv.data(), out, err), {}, {}};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLine, BadValuesAreRefusedWithOneReadableLine) {
    struct Case {
        const char* args;
        const char* line;
    };
    // Text that is no number, a fraction and a value outside the limits get different messages.
    // 99999999999 and 1e400 are well-formed but too large, so they count as out of range, as do
    // nan and inf. Later rows pair options that cannot be used together, or leave out one that
    // another needs.
    const Case cases[] = {
        {"--frames abc", "--frames: abc is not a number"},
        {"--frames 1.5", "--frames: 1.5 is not a whole number"},
        {"--frames 0", "--frames: 0 is out of range (1 to 2147483647)"},
        {"--frames -3", "--frames: -3 is out of range (1 to 2147483647)"},
        {"--frames 99999999999", "--frames: 99999999999 is out of range (1 to 2147483647)"},
        {"--headless --dt nan", "--dt: nan is out of range (0.0001 to 1)"},
        {"--headless --dt -nan", "--dt: -nan is out of range (0.0001 to 1)"},
        {"--headless --dt inf", "--dt: inf is out of range (0.0001 to 1)"},
        {"--headless --dt -inf", "--dt: -inf is out of range (0.0001 to 1)"},
        {"--headless --dt 1e400", "--dt: 1e400 is out of range (0.0001 to 1)"},
        {"--headless --dt 2", "--dt: 2 is out of range (0.0001 to 1)"},
        {"--headless --dt 0.5s", "--dt: 0.5s is not a number"},
        {"--headless --screenshot x.png",
         "mallard: --screenshot draws a window's frame; a --headless run has none to write"},
        {"--headless --frames 3 --screenshot x.png",
         "mallard: --screenshot draws a window's frame; a --headless run has none to write"},
        {"--screenshot x.png", "mallard: --screenshot needs --frames N or --timeline FILE"},
        {"--headless --timeline t.json --frames 5",
         "mallard: --timeline decides how long the run is; leave out --frames"},
        {"--bogus", "The following argument was not expected: --bogus"},
        {"--autoplay --timeline t.json", "mallard: --autoplay and --timeline both drive the input; choose one"},
        {"--levels 3", "mallard: --levels counts the levels of an --autoplay run"},
        {"--autoplay --levels 21", "--levels: 21 is out of range (1 to 20)"},
        {"--headless --replay r.replay --print-writes",
         "mallard: --print-writes reports writes to the settings file; a --replay run writes none"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.args);
        EXPECT_EQ(parsed.exitCode(), 2) << c.args;
        EXPECT_EQ(parsed.firstErrorLine(), c.line) << c.args;
        EXPECT_EQ(parsed.out, "") << c.args;
    }
}

TEST(CommandLine, GoodValuesAreTakenAndAHeadlessRunDefaultsToSixtyFrames) {
    const Parsed headless = parse("--headless");
    ASSERT_EQ(headless.exitCode(), -1) << headless.err;
    EXPECT_EQ(headless.options().frames, 60);
    EXPECT_FALSE(headless.options().sceneGiven);

    // 1 and 0.0001 are the lowest values allowed, so this shows that both limits are inclusive.
    const Parsed given = parse("--headless --frames 1 --dt 0.0001 --scene Sample");
    ASSERT_EQ(given.exitCode(), -1) << given.err;
    EXPECT_EQ(given.options().frames, 1);
    EXPECT_FLOAT_EQ(given.options().dt, 1e-4f);
    EXPECT_TRUE(given.options().sceneGiven);
    EXPECT_EQ(given.options().scene, "Sample");

    // Accepted because the run has a window to draw and a set number of frames; the refused cases
    // above lack one or the other.
    const Parsed window = parse("--frames 4 --screenshot x.png");
    ASSERT_EQ(window.exitCode(), -1) << window.err;
    EXPECT_EQ(window.options().frames, 4);
    EXPECT_EQ(window.options().screenshotPath, "x.png");
    EXPECT_EQ(parse("").options().frames, 0); // a window runs until it is closed
}

TEST(CommandLine, HelpNamesTheStartSceneOfTheAssetsInUseAndWhereProgressIsKept) {
    struct Case {
        const char* scenes;
        const char* expected;
    };
    // The list is sorted by name, whatever the order in the file. The default is neither the first
    // listed, since Extra comes before Sample in the first row, nor the first in the file, since
    // MainMenu is second there in the second row.
    const Case cases[] = {
        {R"({"Sample": "s.json", "Extra": "e.json"})", "(default: Sample; the scenes are Extra, Sample)"},
        {R"({"Sample": "s.json", "MainMenu": "m.json"})", "(default: MainMenu; the scenes are MainMenu, Sample)"},
    };
    for (const Case& c : cases) {
        const test::TempFolder assets;
        std::filesystem::create_directories(assets / "scenes");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the parser reads it.
        std::ofstream(assets / "scenes" / "build.json") << R"({"scenes": )" << c.scenes << "}";
        const Parsed parsed = parse("--assets " + assets.path().string() + " --help");
        EXPECT_EQ(parsed.exitCode(), 0);
        EXPECT_NE(parsed.out.find(c.expected), std::string::npos) << parsed.out;
        EXPECT_NE(parsed.out.find("$MALLARD_SETTINGS"), std::string::npos) << parsed.out;
        // The spaces are part of the match, so a change to the help text's column width fails here
        // too.
        EXPECT_NE(parsed.out.find("--frames N                  Frames to run, 1 or more"), std::string::npos)
            << parsed.out;
    }
}

} // namespace
