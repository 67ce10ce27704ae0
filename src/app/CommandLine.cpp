#include "app/CommandLine.h"

#include "app/PathOptions.h"
#include "app/Runner.h"
#include "platform/io/FileReader.h"
#include "platform/io/SceneFiles.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace mallard {
namespace {

// "(1 to 2147483647)", "(0.0001 to 1)": every digit a bound has, and no more.
std::string rangeText(double min, double max) {
    // Large enough for two numbers: %.15g needs at most 22 characters, so the longest text is 50
    // plus the terminator.
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "(%.15g to %.15g)", min, max);
    return text.data();
}

// CLI11's own checks call a word out of range and print their bounds as 300-digit numbers; these say what is wrong
// in words and numbers a person reads at a glance.
CLI::Validator wholeNumber(long long min, long long max) {
    // CLI11 takes an empty result as accepted and any other text as the error. The empty second
    // argument is the validator's description, so nothing extra appears in the help.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long value = 0;
            // from_chars ignores the locale and skips neither blanks nor a leading '+', so "+5" is
            // not a number here.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (end == text.data()) return text + " is not a number";
            // "12.5" stops at the point and lands here. A number too big for long long has an
            // error set instead and falls through to the range message.
            if (error == std::errc() && end != text.data() + text.size()) return text + " is not a whole number";
            if (error != std::errc() || value < min || value > max)
                return text + " is out of range " + rangeText(min, max);
            return {};
        },
        "");
}

// NaN and the infinities are out of every range, and said so like any other value outside it.
CLI::Validator finiteNumber(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be consumed: "0.5s" is refused, while "nan" and "inf" parse
            // completely and are left to the next check.
            if (end == text.data() || end != text.data() + text.size()) return text + " is not a number";
            // NaN compares false with both bounds, so only isfinite catches it; "1e999" arrives
            // here with an error set.
            if (error != std::errc() || !std::isfinite(value) || value < min || value > max)
                return text + " is out of range " + rangeText(min, max);
            return {};
        },
        "");
}

// A path option given as "" names no file: refused, rather than read as "not given".
CLI::Validator nonEmptyPath() {
    return CLI::Validator([](const std::string& text) { return text.empty() ? "an empty path names no file" : ""; },
                          "");
}

// Names the scene a run starts in today and every scene there is, read from the build list the run would use.
std::string sceneHelp(const std::filesystem::path& assetRoot) {
    const SceneFiles scenes(assetRoot);
    return "Scene to start in (default: " + defaultStartScene(scenes) + "; the scenes are " + sceneList(scenes) + ")";
}

constexpr const char* kSettingsHelp =
    "Progress is kept in the file given by --settings, else in $MALLARD_SETTINGS, else in "
    "$XDG_DATA_HOME/mallard/settings.db, else in ~/.local/share/mallard/settings.db. Of a file named by --settings "
    "or MALLARD_SETTINGS only the folder it is in is created, and only where that folder's parent exists.";

} // namespace

std::variant<RunOptions, int> parseArguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    RunOptions options;
    CLI::App app("Mallard: a duck's adventure in twenty levels", "mallard");
    app.footer(kSettingsHelp);
    app.add_flag("--headless", options.headless, "Run without a window: step frames and print a summary");
    app.add_option("--frames", options.frames,
                   "Frames to run, 1 or more (default: 60 without a window; a window runs until it is closed)")
        ->type_name("N")
        ->check(wholeNumber(1, INT_MAX));
    app.add_option("--dt", options.dt,
                   "Seconds per frame, 0.0001 to 1 (default 1/60), for headless runs and a window's --frames runs")
        ->type_name("SECONDS")
        ->check(finiteNumber(1e-4, 1.0));
    CLI::Option* scene = app.add_option("--scene", options.scene, "Scene to start in")->type_name("NAME");
    app.add_option("--settings", options.settingsPath, "Settings file (see below)")
        ->type_name("FILE")
        ->check(nonEmptyPath());
    app.add_option(
           "--screenshot", options.screenshotPath,
           "With a window and --frames N (or --timeline): write frame N (or the timeline's last) as a PNG, exit")
        ->type_name("FILE")
        ->check(nonEmptyPath());
    app.add_option("--timeline", options.timelinePath,
                   "Play a JSON timeline (input, clicks, dumps of state as JSON lines on stdout) to its end, then exit")
        ->type_name("FILE")
        ->check(nonEmptyPath());
    app.add_flag("--autoplay", options.autoplay,
                 "Let the computer play from the start scene as a person would, one line per level, resuming from the "
                 "stored progress (the newest open level); exits 1 unless every level it plays is won, 2 at once "
                 "when the store holds every level won");
    app.add_option("--levels", options.autoplayLevels, "With --autoplay: levels to play before stopping (default 20)")
        ->type_name("N")
        ->check(wholeNumber(1, 20));
    app.add_option("--record", options.recordPath,
                   "Write every input given, frame by frame, with the settings the run started from, to FILE")
        ->type_name("FILE")
        ->check(nonEmptyPath());
    CLI::Option* replay =
        app.add_option("--replay", options.replayPath,
                       "Play a --record file back (its scene, settings and inputs; the settings file is not touched) "
                       "and check that every frame ends in the recorded state")
            ->type_name("FILE")
            ->check(nonEmptyPath());
    app.add_flag("--print-writes", options.printWrites,
                 "Print each settings write on stderr: \"mallard: writing KEY VALUE\" before it, \"mallard: stored "
                 "KEY VALUE\" once it is durable (what a test that kills the game may count on)");
    app.add_flag("--check-layout", options.checkLayout,
                 "Lay out every screen of the game at four screen shapes without a window, print every overlap, "
                 "text out of its box, element off screen or under an advert, and button too small for a finger; "
                 "exits 1 if there is one");
    // The folder check by hand: CLI11's own would add its type to the one shown ("FOLDER:DIR").
    app.add_option("--assets", options.assetRoot, "Asset folder (default: " + options.assetRoot.string() + ")")
        ->type_name("FOLDER")
        ->check(nonEmptyPath())
        ->check(CLI::Validator(
            [](const std::string& text) {
                return std::filesystem::is_directory(text) ? "" : text + " is not a folder";
            },
            ""));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        scene->description(sceneHelp(options.assetRoot)); // the other options are read by now, --assets too
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        // What was typed is in the message: its control characters are shown, not sent to the terminal.
        std::ostringstream said;
        app.exit(e, out, said);
        std::istringstream lines(said.str());
        for (std::string line; std::getline(lines, line);)
            err << printable(line) << '\n';
        return 2; // one code for every bad argument, ours and CLI11's
    }
    options.sceneGiven = app.count("--scene") > 0;
    if (replay->count() > 0 && (options.sceneGiven || !options.recordPath.empty())) {
        err << "mallard: --replay plays the scene and inputs of its file; it takes no --scene or --record\n";
        return 2;
    }
    if (!options.screenshotPath.empty() && options.headless) {
        err << "mallard: --screenshot draws a window's frame; a --headless run has none to write\n";
        return 2;
    }
    const bool timeline = !options.timelinePath.empty();
    if (options.autoplay && timeline) {
        err << "mallard: --autoplay and --timeline both drive the input; choose one\n";
        return 2;
    }
    if (app.count("--levels") > 0 && !options.autoplay) {
        err << "mallard: --levels counts the levels of an --autoplay run\n";
        return 2;
    }
    if (timeline && options.frames > 0) {
        err << "mallard: --timeline decides how long the run is; leave out --frames\n";
        return 2;
    }
    if (!options.screenshotPath.empty() && options.frames == 0 && !timeline) {
        err << "mallard: --screenshot needs --frames N or --timeline FILE\n";
        return 2;
    }
    if (replay->count() > 0 && (timeline || options.autoplay)) {
        err << "mallard: --replay plays the inputs of its file; it takes no --timeline or --autoplay\n";
        return 2;
    }
    if (replay->count() > 0 && options.printWrites) {
        err << "mallard: --print-writes reports writes to the settings file; a --replay run writes none\n";
        return 2;
    }
    if (const std::string error = checkRunFiles(options); !error.empty()) {
        err << "mallard: " << error << '\n';
        return 2;
    }
    // A replay runs to its last frame unless --frames stops it sooner.
    if (options.headless && options.frames == 0 && !timeline && !options.autoplay && options.replayPath.empty())
        options.frames = 60;
    return options;
}

} // namespace mallard
