#include "app/CommandLine.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

Parsed parseWords(std::vector<std::string> words) {
    words.insert(words.begin(), "mallard");
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    std::ostringstream out, err;
    Parsed parsed{parseArguments(static_cast<int>(argv.size()), argv.data(), out, err), {}, {}};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// Splits at spaces, as a shell would for these simple arguments.
Parsed parse(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return parseWords(words);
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

TEST(CommandLine, AnEmptyPathIsRefusedForEveryOptionThatTakesOne) {
    for (const char* option : {"--settings", "--record", "--replay", "--timeline", "--screenshot", "--assets"}) {
        const Parsed parsed = parseWords({"--headless", option, ""});
        EXPECT_EQ(parsed.exitCode(), 2) << option;
        EXPECT_EQ(parsed.firstErrorLine(), std::string(option) + ": an empty path names no file") << option;
    }
}

TEST(CommandLine, AFileThatIsNotARegularFileIsRefusedBeforeAnythingWaitsOnIt) {
    const test::TempFolder files;
    const std::string fifo = (files / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const std::string notRegular = " is not a regular file (a device, a pipe or a socket)";
    const Case cases[] = {
        {{"--headless", "--settings", fifo}, "mallard: --settings: " + fifo + notRegular},
        {{"--headless", "--timeline", fifo}, "mallard: --timeline: " + fifo + notRegular},
        {{"--headless", "--replay", fifo}, "mallard: --replay: " + fifo + notRegular},
        {{"--headless", "--replay", "/dev/zero"}, "mallard: --replay: /dev/zero" + notRegular},
        {{"--headless", "--record", fifo}, "mallard: --record: " + fifo + notRegular},
        {{"--frames", "2", "--screenshot", "/dev/full"}, "mallard: --screenshot: /dev/full" + notRegular},
        {{"--headless", "--settings", files.path().string()},
         "mallard: --settings: " + files.path().string() + " is a folder, not a file"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parseWords(c.args);
        EXPECT_EQ(parsed.exitCode(), 2) << c.line;
        EXPECT_EQ(parsed.firstErrorLine(), c.line);
    }
}

// Two options writing one file would overwrite the other's: the settings database with replay text, say.
TEST(CommandLine, TwoOptionsNamingTheSameFileAreRefusedThroughAnyPathOrLink) {
    const test::TempFolder files;
    const std::string db = (files / "same.db").string(), link = (files / "link.db").string();
    std::ofstream(db) << "";
    std::filesystem::create_symlink(db, link);
    std::filesystem::create_hard_link(db, files / "hard.db");
    std::filesystem::create_symlink(files / "new.replay", files / "new-link.png"); // to a file not yet there
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const std::string same = " name the same file (";
    const Case cases[] = {
        {{"--headless", "--settings", db, "--record", db}, "mallard: --settings and --record" + same + db},
        {{"--headless", "--settings", db, "--record", link}, "mallard: --settings and --record" + same + link},
        {{"--headless", "--settings", db, "--timeline", (files / "hard.db").string()},
         "mallard: --settings and --timeline" + same + (files / "hard.db").string()},
        {{"--headless", "--settings", db, "--record", (files / "." / ".." / files.path().filename() / "same.db")},
         "mallard: --settings and --record" + same},
        {{"--frames", "3", "--record", (files / "new.replay").string(), "--screenshot",
          (files / "new-link.png").string()},
         "mallard: --record and --screenshot" + same + (files / "new-link.png").string()},
        {{"--headless", "--replay", db, "--settings", link}, "mallard: --settings and --replay" + same + db},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parseWords(c.args);
        EXPECT_EQ(parsed.exitCode(), 2) << c.line;
        EXPECT_EQ(parsed.firstErrorLine().rfind(c.line, 0), 0u) << c.line << "\n  got: " << parsed.firstErrorLine();
    }
    // The settings file counts when no --settings names it; a replay does not touch it.
    ::setenv("MALLARD_SETTINGS", db.c_str(), 1);
    const Parsed recordOverStore = parseWords({"--headless", "--record", link});
    const Parsed replayFromStore = parseWords({"--headless", "--replay", link});
    ::unsetenv("MALLARD_SETTINGS");
    EXPECT_EQ(recordOverStore.firstErrorLine(),
              "mallard: the settings file and --record" + same + link + "); each needs its own");
    EXPECT_EQ(replayFromStore.exitCode(), -1) << replayFromStore.err;
    EXPECT_EQ(parseWords({"--headless", "--settings", db, "--record", (files / "other.replay").string()}).exitCode(),
              -1);
}

TEST(CommandLine, ControlCharactersInWhatWasTypedAreShownEscaped) {
    const Parsed cli = parseWords({"--frames", "\x1b[2J"});
    EXPECT_EQ(cli.firstErrorLine(), "--frames: \\x1b[2J is not a number");
    const Parsed ours = parseWords({"--headless", "--settings", "a\x1b[2J.db", "--record", "a\x1b[2J.db"});
    EXPECT_EQ(ours.firstErrorLine(),
              "mallard: --settings and --record name the same file (a\\x1b[2J.db); each needs its own");
}

TEST(CommandLine, HelpSaysWhatAutoplayResumesTheAssetsDefaultAndTheSceneNamesThatAreOne) {
    const Parsed parsed = parse("--help");
    EXPECT_EQ(parsed.exitCode(), 0);
    for (const std::string& text :
         {std::string("--assets FOLDER "), "Asset folder (default: " + std::string(MALLARD_ASSET_DIR) + ")",
          std::string("LevelSelector (also called LevelSlector)"), std::string("resuming from the stored progress")})
        EXPECT_NE(parsed.out.find(text), std::string::npos) << text << "\n" << parsed.out;
    EXPECT_EQ(parsed.out.find("FOLDER:DIR"), std::string::npos) << parsed.out;
}

} // namespace
