#include "app/Runner.h"
#include "app/TimelinePlayer.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/SettingsStore.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace mallard;
using Json = nlohmann::json;

namespace {

// The dumps of a timeline played from a fresh store on the shipped scenes, by entry.
struct ScriptedRun {
    // One JSON object for each line dumped, in the order written.
    std::vector<Json> lines;
    // Counted by the player while it plays. A timeline that does not parse never gets that far and
    // leaves this at 0.
    int problems = 0;

    // The dump of `probe` (for an object or key probe: of that subject) written by entry `entry`.
    Json at(int entry, const std::string& probe, const std::string& subject = {}) const {
        // With a subject, the line {"active": "MainCanvas", "value": true} answers at(1, "active",
        // "MainCanvas") with true. Without one, the probe's own value is returned, such as the
        // list under "log".
        for (const Json& line : lines)
            if (line["entry"] == entry && line.contains(probe) && (subject.empty() || line[probe] == subject))
                return subject.empty() ? line[probe] : line["value"];
        // The failure is recorded here because the null returned would pass a check such as
        // EXPECT_NE against "lock".
        ADD_FAILURE() << "no dump of " << probe << " " << subject << " by entry " << entry;
        return nullptr;
    }
    std::string scene(int entry) const {
        for (const Json& line : lines)
            if (line["entry"] == entry && line.contains("scene")) return line["scene"];
        // No scene has this name, so a missing dump fails the comparison and shows up in its
        // message.
        return "?";
    }
    std::string requested(int entry) const {
        for (const Json& line : lines)
            if (line["entry"] == entry && line.contains("requested")) return line["requested"];
        return "?";
    }
};

class TimelineRun : public ::testing::Test {
protected:
    RunOptions options() const {
        RunOptions options;
        options.headless = true;
        // Each test has its own fixture object and so its own folder. Engines made within one test
        // share this path.
        options.settingsPath = (folder_ / "settings.db").string();
        return options;
    }

    // Plays the timeline from `scene`, with `stored` written to the fresh store first.
    ScriptedRun play(const std::string& timelineJson, const std::string& scene = "MainMenu",
                     const std::map<std::string, int32_t>& stored = {}) {
        Engine engine;
        Backends backends = headlessBackends();
        auto script = std::make_shared<ScriptedInputBackend>();
        // Shared by two sides: the player writes input into it and the engine reads from it.
        backends.input = script;
        installServices(engine, options(), std::move(backends));
        // The store exists only once the services are installed, and the values have to be in it
        // before the scene loads and reads them.
        for (const auto& [key, value] : stored)
            engine.service<SettingsStore>().setInt(key, value);
        std::vector<std::string> errors;
        std::optional<Timeline> timeline = Timeline::parse(timelineJson, "run.json", errors);
        EXPECT_TRUE(timeline) << (errors.empty() ? "" : errors.front());
        // An ASSERT cannot be used in a function that returns a value, so the check above records
        // the failure and this line leaves.
        if (!timeline) return {};
        std::FILE* out = std::tmpfile();
        ScriptedRun run;
        {
            // The player writes to the temporary file, so this scope ends it before the file is
            // read back and closed.
            TimelinePlayer player(engine, *script, std::move(*timeline), "run.json", out);
            EXPECT_TRUE(engine.loadSceneNow(scene));
            // Entries due in a frame are carried out before its tick. A false return means the
            // timeline is over, and no further tick follows.
            while (player.beforeFrame())
                engine.tick(1.0f / 60.0f);
            run.problems = player.problems();
        }
        std::rewind(out);
        char buffer[8192];
        // A dump line has to fit in the buffer, because a longer one would come back in pieces
        // that do not parse.
        while (std::fgets(buffer, sizeof buffer, out))
            run.lines.push_back(Json::parse(buffer));
        std::fclose(out);
        return run;
    }

    test::TempFolder folder_;
};

TEST_F(TimelineRun, EveryShippedSceneLoadsWithoutAValidationError) {
    std::ifstream build(std::filesystem::path(MALLARD_ASSET_DIR) / "scenes" / "build.json");
    const Json list = Json::parse(build);
    std::vector<std::string> names;
    // Aliases are loaded as well, since a scene can be asked for by either name.
    for (const auto& section : {"scenes", "aliases"})
        for (const auto& [name, file] : list[section].items())
            names.push_back(name);
    // Both spellings of the level selection must stay: the reset button asks for "LevelSlector".
    for (const char* name : {"MainMenu", "LevelSelector", "LevelSlector", "Loading"})
        EXPECT_NE(std::ranges::find(names, name), names.end()) << name << " is not in the build list";
    for (const std::string& name : names) {
        // A new engine for each name, so that no scene leans on objects left by the one before.
        Engine engine;
        installServices(engine, options(), headlessBackends());
        LogCapture log;
        EXPECT_TRUE(engine.loadSceneNow(name)) << name;
        EXPECT_TRUE(log.errors().empty()) << name << ": " << log.errors().front();
    }
}

TEST_F(TimelineRun, FromAFreshStoreTheMenuLeadsThroughTheLevelSelectionToTheLevel) {
    LogCapture log;
    // Entries 2, 4 and 6 are the clicks, so the dumps checked below are 0, 1, 3, 5, 7 and 8. The
    // times leave room for loading: the selection is looked at 3.5 s after the click on Play.
    const ScriptedRun run = play(R"({"events": [
        {"at": 8.9, "dump": [{"active": "LoadingCanvas"}, {"active": "MainCanvas"}]},
        {"at": 9.1, "dump": [{"active": "LoadingCanvas"}, {"active": "MainCanvas"}, {"fill": "LoadingCanvas/Bar/Fill"}]},
        {"at": 9.5, "click": "MainCanvas/PlayButton"},
        {"at": 13, "dump": ["scene", {"store": "Tutorial"}, {"sprite": "LevelCanvas/Levels/Level0"},
                            {"sprite": "LevelCanvas/Levels/Level1"}, {"sprite": "LevelCanvas/Levels/Level19"}]},
        {"at": 13.5, "click": "LevelCanvas/Levels/Level1"},
        {"at": 13.6, "dump": ["scene", "log"]},
        {"at": 14, "click": "LevelCanvas/Levels/Level0"},
        {"at": 14.1, "dump": ["scene", {"store": "Level"}]},
        {"at": 17, "dump": ["scene", "ads"]}]})");
    EXPECT_EQ(run.problems, 0);
    // The boot wait: the clip fills the bar to exactly 1, so the menu switch comes at 9 s.
    EXPECT_EQ(run.at(0, "active", "LoadingCanvas"), true);
    // The dumps at 8.9 s and 9.1 s lie on either side of the switch, so a wait that is slightly
    // too short or too long fails one of them.
    EXPECT_EQ(run.at(0, "active", "MainCanvas"), false);
    EXPECT_EQ(run.at(1, "active", "LoadingCanvas"), false);
    EXPECT_EQ(run.at(1, "active", "MainCanvas"), true);
    // The loading canvas is already inactive at this entry, so the path must also find objects
    // that are switched off.
    EXPECT_EQ(run.at(1, "fill", "LoadingCanvas/Bar/Fill"), 1.0);
    EXPECT_FALSE(log.contains("Load incomplete"));
    // Play loads the level selection in the background; with nothing stored only level 0 is open.
    EXPECT_EQ(run.scene(3), "LevelSelector");
    EXPECT_EQ(run.at(3, "store", "Tutorial"), 0);
    EXPECT_NE(run.at(3, "sprite", "LevelCanvas/Levels/Level0"), "lock");
    EXPECT_EQ(run.at(3, "sprite", "LevelCanvas/Levels/Level1"), "lock");
    EXPECT_EQ(run.at(3, "sprite", "LevelCanvas/Levels/Level19"), "lock");
    // A locked level stays; level 0 stores its index and goes through "Loading" to the level scene.
    EXPECT_EQ(run.scene(5), "LevelSelector");
    // The log dump is a list of messages, and the one looked for may stand anywhere in it.
    const Json locked = run.at(5, "log");
    EXPECT_NE(std::ranges::find(locked, "Level is Locked"), locked.end()) << locked;
    // Entry 7 comes 0.1 s after the click, while "Loading" is still up. Entry 8 comes 3 s after
    // it, when the level scene has taken over.
    EXPECT_EQ(run.scene(7), "Loading");
    EXPECT_EQ(run.at(7, "store", "Level"), 0);
    EXPECT_EQ(run.requested(8), "MainScene");
    EXPECT_EQ(run.scene(8), "MainScene");
    bool interstitial = false;
    // Other ads may have been shown too, so one matching entry in the list is enough.
    for (const Json& show : run.at(8, "ads"))
        interstitial |= show["kind"] == "interstitial" && show["network"] == "main";
    EXPECT_TRUE(interstitial) << "Play shows the loaded interstitial";
}

TEST_F(TimelineRun, ResetOnTheLevelSelectionWipesTheStoreAndReloadsItByItsOtherName) {
    // A stored SavedLevel of 3 opens Level3 and leaves Level4 locked. After the reset Level3 must
    // be locked as well, which shows that the reloaded scene read the emptied store. The dump
    // waits three frames after the click for the reload.
    const ScriptedRun run = play(R"({"events": [
        {"frame": 2, "dump": [{"sprite": "LevelCanvas/Levels/Level3"}, {"sprite": "LevelCanvas/Levels/Level4"}]},
        {"frame": 3, "click": "LevelCanvas/ResetButton"},
        {"frame": 6, "dump": ["scene", {"store": "SavedLevel"}, {"store": "TotalMoney"},
                              {"sprite": "LevelCanvas/Levels/Level3"}]}]})",
                                 "LevelSelector", {{"SavedLevel", 3}, {"TotalMoney", 400}});
    EXPECT_EQ(run.problems, 0);
    EXPECT_NE(run.at(0, "sprite", "LevelCanvas/Levels/Level3"), "lock");
    EXPECT_EQ(run.at(0, "sprite", "LevelCanvas/Levels/Level4"), "lock");
    // The scene is reported under the name it was asked for, not the one it was first loaded by.
    EXPECT_EQ(run.requested(2), "LevelSlector");
    EXPECT_EQ(run.scene(2), "LevelSlector");
    // A key that is no longer in the store dumps as 0.
    EXPECT_EQ(run.at(2, "store", "SavedLevel"), 0);
    EXPECT_EQ(run.at(2, "store", "TotalMoney"), 0);
    EXPECT_EQ(run.at(2, "sprite", "LevelCanvas/Levels/Level3"), "lock");
}

TEST_F(TimelineRun, TheBackKeyOnTheMenuOpensTheExitDialogAndNoClosesIt) {
    // Entries 0 and 2 give the input, and entries 1 and 3 look 0.1 s later, which is six frames at
    // this rate.
    const ScriptedRun run = play(R"({"events": [
        {"at": 1, "key": "Escape"},
        {"at": 1.1, "dump": [{"active": "ExitCanvas"}, {"text": "ExitCanvas/Panel/Message"}]},
        {"at": 1.2, "click": "ExitCanvas/Panel/NoButton"},
        {"at": 1.3, "dump": [{"active": "ExitCanvas"}]}]})");
    EXPECT_EQ(run.problems, 0);
    EXPECT_EQ(run.at(1, "active", "ExitCanvas"), true);
    EXPECT_EQ(run.at(1, "text", "ExitCanvas/Panel/Message"), "Do you want to quit?");
    EXPECT_EQ(run.at(3, "active", "ExitCanvas"), false);
}

TEST_F(TimelineRun, APathThatLeadsNowhereIsAProblemNamedByFileAndEntryAndTheRunGoesOn) {
    LogCapture log;
    // The two bad entries fail differently. The first path, misspelt on purpose, names no object.
    // The second finds its object, but there is no Text on it to read.
    const ScriptedRun run = play(R"({"events": [
        {"frame": 1, "click": "MainCanvas/PlayButon"},
        {"frame": 1, "dump": [{"text": "MainCanvas"}]},
        {"frame": 2, "dump": ["scene"]}]})");
    EXPECT_EQ(run.problems, 2);
    EXPECT_TRUE(log.contains("run.json: events[0]: no object \"MainCanvas/PlayButon\" in scene \"MainMenu\""));
    EXPECT_TRUE(log.contains("run.json: events[1]: \"MainCanvas\" has no Text"));
    // The third entry still dumps, so the problems did not end the run, and the scene is still the
    // menu because nothing was clicked.
    EXPECT_EQ(run.scene(2), "MainMenu");
}

TEST(Timeline, BadTimelinesAreReportedByFileEntryAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"events": [)", "t.json: line 1"},
        {R"({"event": []})", "t.json: unknown key \"event\""},
        {R"({"events": [{"dump": ["scene"]}]})",
         "t.json: events[0]: needs exactly one of \"at\" (seconds) and \"frame\""},
        {R"({"events": [{"at": -1, "dump": ["scene"]}]})", "t.json: events[0]: at: must be a number of seconds"},
        {R"({"events": [{"frame": 1.5, "dump": ["scene"]}]})", "t.json: events[0]: frame: must be a whole number"},
        {R"({"events": [{"at": 1}]})", "t.json: events[0]: has no action"},
        {R"({"events": [{"at": 1, "click": "A", "key": "N"}]})", "t.json: events[0]: has both"},
        {R"({"events": [{"at": 1, "click": "A", "held": true}]})",
         "t.json: events[0]: unknown key \"held\" for a \"click\" entry"},
        {R"({"events": [{"at": 1, "dump": ["scene"]}, {"at": 1, "key": "Enter"}]})",
         "t.json: events[1]: key: must be a key code, \"Escape\" or one letter"},
        {R"({"events": [{"at": 1, "axis": "Vertical"}]})", "t.json: events[0]: value: an axis entry needs a number"},
        {R"({"events": [{"at": 1, "button": "Jump", "device": "pad"}]})", "t.json: events[0]: device: must be"},
        {R"({"events": [{"at": 1, "dump": ["sky"]}]})", "t.json: events[0]: dump[0]: unknown probe \"sky\""},
        {R"({"events": [{"at": 1, "dump": [{"store": ""}]}]})",
         "t.json: events[0]: dump[0].store: must be a non-empty key"},
        {R"({"events": [], "end": "soon"})", "t.json: \"end\" must be a number of seconds"},
        // Held to what --frames and --dt allow, so no entry leaves a run going for ever.
        {R"({"events": [{"at": 1e300, "dump": ["scene"]}]})",
         "t.json: events[0]: at: 1e+300 is out of range (0 to 2147483647)"},
        {R"({"events": [{"frame": 9223372036854775807, "dump": ["scene"]}]})",
         "t.json: events[0]: frame: 9223372036854775807 is out of range (0 to 2147483647)"},
        {R"({"events": [{"frame": 18446744073709551615, "dump": ["scene"]}]})",
         "t.json: events[0]: frame: 18446744073709551615 is out of range (0 to 2147483647)"},
        {R"({"events": [{"frame": -1, "dump": ["scene"]}]})", "t.json: events[0]: frame: must be a whole number"},
        {R"({"events": [], "end": 1e300})", "t.json: \"end\": 1e+300 is out of range (0 to 2147483647)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(Timeline::parse(c.text, "t.json", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front().rfind(c.message, 0), 0u) << c.text << "\n  got: " << errors.front();
    }
}

TEST(Timeline, KeysButtonsAndAxesReadAsTheirInput) {
    std::vector<std::string> errors;
    const std::optional<Timeline> t = Timeline::parse(R"({"events": [
        {"frame": 0, "key": "N"}, {"at": 2, "key": 27, "held": true},
        {"at": 3, "button": "Fire1", "device": "engine"}, {"at": 4, "axis": "Vertical", "value": -0.5}], "end": 9})",
                                                      "t.json", errors);
    ASSERT_TRUE(t) << errors.front();
    ASSERT_EQ(t->events.size(), 4u);
    // The letter is given as "N" but read as 110, the code of lowercase 'n'.
    EXPECT_EQ(t->events[0].keyCode, 110);
    EXPECT_TRUE(t->events[0].press);
    EXPECT_EQ(t->events[1].keyCode, 27);
    // An entry marked as held is not also a press, while the first entry, without the mark, is
    // one.
    EXPECT_TRUE(t->events[1].held && !t->events[1].press);
    EXPECT_EQ(t->events[2].device, ScriptedInputBackend::Device::Engine);
    // -0.5 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(t->events[3].value, -0.5f);
    EXPECT_EQ(t->endSeconds, 9.0);
}

} // namespace
