/*
 * Records keyboard runs in this process, replays the files with the built executable and checks
 * its exit code and output. The code is 0 when every frame reaches its recorded state, 1 when one
 * differs and 2 when the file is refused. The diverging and most of the refused files are made by
 * editing recorded text, so those tests depend on the exact spelling of the recording's lines.
 */
#include "runner/KeyboardRun.h"
#include "runner/RunMallard.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace mallard;

namespace {

using test::runMallard;

// A file that cannot be opened reads as empty text.
std::string readAll(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST(Replay, KeyboardRunReplaysToTheSameStateEveryFrame) {
    const test::TempFolder files;
    ASSERT_EQ(recordKeyboardRun(files / "run.replay", files / "settings.db"), "");
    const std::string recorded = readAll(files / "run.replay");
    EXPECT_NE(recorded.find("key 119 1"), std::string::npos); // 'w' pressed...
    EXPECT_NE(recorded.find("key 119 0"), std::string::npos); // ...and let go
    const auto headless = runMallard("--headless --replay " + (files / "run.replay").string());
    EXPECT_EQ(headless.code, 0) << headless.out;
    EXPECT_NE(headless.out.find("replayed 240 frames, every one to its recorded state"), std::string::npos)
        << headless.out;
    // A build without the window shell has only the headless replay to check.
    if (!MALLARD_HAS_SHELL) return;
    // The window plays the same file to the same states.
    const auto windowed = runMallard("--replay " + (files / "run.replay").string(), "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(windowed.code, 0) << windowed.out;
    EXPECT_NE(windowed.out.find("replayed 240 frames, every one to its recorded state"), std::string::npos)
        << windowed.out;
}

TEST(Replay, ALevelWonWithTheKeyboardReplaysFromItsStoredSettings) {
    const test::TempFolder files;
    // The run starts with Level 2 stored and leaves Level 3 in settings.db, so the recording and
    // the settings file disagree on purpose when the replay gets both.
    ASSERT_EQ(recordLevelWin(files / "win.replay", files / "settings.db"), "");
    const std::string recorded = readAll(files / "win.replay");
    EXPECT_NE(recorded.find("setting 2 Level\n"), std::string::npos); // the level the run started in
    EXPECT_NE(recorded.find("\nclick "), std::string::npos);          // the objective panel's OK
    // The replay plays from the recorded settings in memory: the player's file, which holds the win, is left alone.
    const auto run = runMallard("--headless --replay " + (files / "win.replay").string() + " --settings " +
                                (files / "settings.db").string());
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("every one to its recorded state"), std::string::npos) << run.out;
}

TEST(Replay, TheSameInputsTwiceGiveTheSameStateEveryFrame) {
    const test::TempFolder files;
    // Each run has its own settings file, so the second cannot start from anything the first
    // stored.
    ASSERT_EQ(recordKeyboardRun(files / "first.replay", files / "first.db"), "");
    ASSERT_EQ(recordKeyboardRun(files / "second.replay", files / "second.db"), "");
    // Every frame's hash and object hashes are in the files, so equal files are equal runs frame by frame.
    EXPECT_EQ(readAll(files / "first.replay"), readAll(files / "second.replay"));
}

TEST(Replay, ADivergingReplayNamesTheFrameAndTheObject) {
    const test::TempFolder files;
    ASSERT_EQ(recordKeyboardRun(files / "run.replay", files / "settings.db"), "");
    // The forward push never given: the world the file records is not the one played.
    std::string text = readAll(files / "run.replay");
    // holdKey drives the axis on both devices, so both lines have to go. The search takes the
    // first match, which is where the push begins.
    for (const char* push : {"axis touch Vertical 1\n", "axis engine Vertical 1\n"}) {
        const size_t at = text.find(push);
        ASSERT_NE(at, std::string::npos) << push;
        text.erase(at, std::string(push).size());
    }
    std::ofstream(files / "edited.replay") << text;
    const auto run = runMallard("--headless --replay " + (files / "edited.replay").string());
    EXPECT_EQ(run.code, 1) << run.out;
    // The push was given at frame index 30, counted from 0, so the 31st frame is the first that
    // can differ.
    EXPECT_NE(run.out.find("the replay diverged at frame 31: object "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("differs"), std::string::npos) << run.out;
}

TEST(Replay, EditedFilesAreRefusedWithOneClearLine) {
    const test::TempFolder files;
    ASSERT_EQ(recordKeyboardRun(files / "run.replay", files / "settings.db"), "");
    const std::string text = readAll(files / "run.replay");
    struct Case {
        std::string name;
        std::string text;
        const char* message;
    };
    std::string outOfOrder = text;
    // The space after the number is part of the match, so "frame 50" is not taken for frame 5. The
    // 8 characters are swapped for 8 others, and the reader meets 7 where it expects 5.
    outOfOrder.replace(outOfOrder.find("frame 5 "), 8, "frame 7 ");
    std::string unknown = text;
    // Only the first press of 'w' is renamed. The new word is longer, which is fine because the 9
    // counts the characters taken out.
    unknown.replace(unknown.find("key 119 1"), 9, "pedal 119 1");
    // The truncated case keeps whole lines up to frame 99, so it is the missing end that is
    // reported and not a broken line.
    const Case cases[] = {
        {"truncated", text.substr(0, text.find("frame 100 ")), "truncated: the file stops before its \"end\" line"},
        {"out-of-order", outOfOrder, "frame 7 out of order (frame 5 comes next)"},
        {"unknown-input", unknown, "unknown input \"pedal\""},
        {"not-a-replay", "hello\n", "not a replay file"},
    };
    for (const Case& c : cases) {
        const auto file = files / (c.name + ".replay");
        std::ofstream(file) << c.text;
        const auto run = runMallard("--headless --replay " + file.string());
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.out;
        // The message has to name the file that was given. The fault itself is checked apart from
        // it, so a failure shows which half is wrong.
        EXPECT_NE(run.out.find("mallard: " + file.string() + ":"), std::string::npos) << c.name << ": " << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << ": " << run.out;
    }
}

} // namespace
