#include "runner/KeyboardRun.h"
#include "support/TempFolder.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <sys/wait.h>

using namespace mallard;

namespace {

std::string runMallard(const std::string& args, int& code, const std::string& env = "") {
    const std::string command = "env " + env + " " + MALLARD_EXECUTABLE + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    code = WEXITSTATUS(pclose(pipe.release()));
    return out;
}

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
    int code = 0;
    const std::string out = runMallard("--headless --replay " + (files / "run.replay").string(), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("replayed 240 frames, every one to its recorded state"), std::string::npos) << out;
    if (!MALLARD_HAS_SHELL) return;
    // The window plays the same file to the same states.
    const std::string windowed =
        runMallard("--replay " + (files / "run.replay").string(), code, "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(code, 0) << windowed;
    EXPECT_NE(windowed.find("replayed 240 frames, every one to its recorded state"), std::string::npos) << windowed;
}

TEST(Replay, ALevelWonWithTheKeyboardReplaysFromItsStoredSettings) {
    const test::TempFolder files;
    ASSERT_EQ(recordLevelWin(files / "win.replay", files / "settings.db"), "");
    const std::string recorded = readAll(files / "win.replay");
    EXPECT_NE(recorded.find("setting 2 Level\n"), std::string::npos); // the level the run started in
    EXPECT_NE(recorded.find("\nclick "), std::string::npos);          // the objective panel's OK
    // The replay plays from the recorded settings in memory: the player's file, which holds the win, is left alone.
    int code = 0;
    const std::string out = runMallard("--headless --replay " + (files / "win.replay").string() + " --settings " +
                                           (files / "settings.db").string(),
                                       code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("every one to its recorded state"), std::string::npos) << out;
}

TEST(Replay, TheSameInputsTwiceGiveTheSameStateEveryFrame) {
    const test::TempFolder files;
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
    for (const char* push : {"axis touch Vertical 1\n", "axis engine Vertical 1\n"}) {
        const size_t at = text.find(push);
        ASSERT_NE(at, std::string::npos) << push;
        text.erase(at, std::string(push).size());
    }
    std::ofstream(files / "edited.replay") << text;
    int code = 0;
    const std::string out = runMallard("--headless --replay " + (files / "edited.replay").string(), code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("the replay diverged at frame 31: object "), std::string::npos) << out;
    EXPECT_NE(out.find("differs"), std::string::npos) << out;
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
    outOfOrder.replace(outOfOrder.find("frame 5 "), 8, "frame 7 ");
    std::string unknown = text;
    unknown.replace(unknown.find("key 119 1"), 9, "pedal 119 1");
    const Case cases[] = {
        {"truncated", text.substr(0, text.find("frame 100 ")), "truncated: the file stops before its \"end\" line"},
        {"out-of-order", outOfOrder, "frame 7 out of order (frame 5 comes next)"},
        {"unknown-input", unknown, "unknown input \"pedal\""},
        {"not-a-replay", "hello\n", "not a replay file"},
    };
    for (const Case& c : cases) {
        const auto file = files / (c.name + ".replay");
        std::ofstream(file) << c.text;
        int code = 0;
        const std::string out = runMallard("--headless --replay " + file.string(), code);
        EXPECT_EQ(code, 2) << c.name << ": " << out;
        EXPECT_NE(out.find("mallard: " + file.string() + ":"), std::string::npos) << c.name << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.name << ": " << out;
    }
}

} // namespace
