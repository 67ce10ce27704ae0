#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "player/PlayerHealthBehaviour.h"
#include "runner/ChildExit.h"
#include "runner/KeyboardRun.h"
#include "runner/RunMallard.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace mallard;

namespace {

using std::chrono::steady_clock;
using test::runMallard;

// A file that cannot be opened reads as empty text.
std::string readAll(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The line number (1-based) of the text at `at`.
std::string lineOf(const std::string& text, size_t at) {
    return std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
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
    // Every frame's hash and changed values are in the files, so equal files are equal runs frame by frame.
    EXPECT_EQ(readAll(files / "first.replay"), readAll(files / "second.replay"));
}

TEST(Replay, ADivergingReplayNamesTheFrameTheObjectTheFieldAndBothValues) {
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
    const auto run = runMallard("--headless --replay " + (files / "edited.replay").string());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("the replay diverged at frame 31: object "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", localPosition: recorded "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", now "), std::string::npos) << run.out;
}

// A recorded run that went otherwise in one value only, from frame 20 on: the replay stops there and names it.
TEST(Replay, ARunThatDifferedInOneValueIsCaughtAtThatFrameNamingTheValue) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> alter;
        const char* message;
    };
    const Case cases[] = {
        {"fill", [](Engine& engine) { engine.findFirstOfType<Image>()->setFillAmount(0.25f); },
         ", Image.fillAmount: recorded 0.25, now "},
        {"health", [](Engine& engine) { engine.findFirstOfType<PlayerHealthBehaviour>()->health = 37.5f; },
         ", PlayerHealthBehaviour.health: recorded 37.5, now 100"},
        {"stored", [](Engine& engine) { engine.service<SettingsStore>().setInt("Tutorial", 7); },
         "the settings store, Tutorial: recorded 7, now 1"},
    };
    for (const Case& c : cases) {
        const test::TempFolder files;
        ASSERT_EQ(recordAlteredRun(files / "run.replay", files / "settings.db", "MainScene", 30, 20, c.alter), "")
            << c.name;
        const auto run = runMallard("--headless --replay " + (files / "run.replay").string());
        EXPECT_EQ(run.code, 1) << c.name << ": " << run.out;
        EXPECT_NE(run.out.find("the replay diverged at frame 20: "), std::string::npos) << c.name << ": " << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << ": " << run.out;
    }
}

TEST(Replay, EditedFilesAreRefusedNamingTheLine) {
    const test::TempFolder files;
    ASSERT_EQ(recordKeyboardRun(files / "run.replay", files / "settings.db"), "");
    const std::string text = readAll(files / "run.replay");
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    std::string outOfOrder = text;
    outOfOrder.replace(outOfOrder.find("frame 5 "), 8, "frame 7 ");
    std::string unknown = text;
    unknown.replace(unknown.find("key 119 1"), 9, "pedal 119 1");
    // Counts larger than the file lists would ask for memory by the gigabyte.
    std::string hugeCount = text;
    const size_t hash = hugeCount.find("\nhash ") + 1;
    hugeCount.replace(hash, hugeCount.find('\n', hash) - hash, "hash 0000000000000000 2147483647");
    std::string hugeValues = text;
    const size_t object = hugeValues.find("\nobject 2 ") + 1;
    hugeValues.replace(object, hugeValues.find('\n', object) - object, "object 2 2147483647");
    std::string valueGap = text;
    valueGap.insert(object, "value 2 99999999 x\n");
    std::string shrunk = text; // object 2 counted down to one value after its others were given
    shrunk.insert(hash, "object 2 1\n");
    const Case cases[] = {
        {"out-of-order", outOfOrder,
         lineOf(text, text.find("frame 5 ")) + ": frame 7 out of order (frame 5 comes next)"},
        {"unknown-input", unknown, "unknown input \"pedal\""},
        {"not-a-replay", "hello\n", "1: not a replay file"},
        {"huge-count", hugeCount,
         lineOf(text, hash) + ": the hash line counts 2147483647 objects, but the file lists only "},
        {"huge-values", hugeValues,
         lineOf(text, object) + ": object 2 has 2147483647 values, but the file lists only "},
        {"value-gap", valueGap, lineOf(text, object) + ": value of object 2, which has no count yet"},
        {"shrunk", shrunk,
         lineOf(shrunk, hash + 11) + ": a value of object 2 that it does not have by the frame's end"},
    };
    for (const Case& c : cases) {
        const auto file = files / (c.name + ".replay");
        std::ofstream(file) << c.text;
        const auto run = runMallard("--headless --replay " + file.string());
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.out;
        EXPECT_NE(run.out.find("mallard: " + file.string() + ":"), std::string::npos) << c.name << ": " << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << ": " << run.out;
    }
}

// A headless recording run of the playground, started in the background, running until a signal ends it.
class RecordingRun {
public:
    explicit RecordingRun(const test::TempFolder& files) : replay_(files / "run.replay"), out_(files / "out.txt") {
        const std::string settings = (files / "settings.db").string();
        pid_ = fork();
        if (pid_ == 0) {
            const std::string out = out_.string(), replay = replay_.string();
            if (!freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            execl(MALLARD_EXECUTABLE, MALLARD_EXECUTABLE, "--headless", "--scene", "Playground", "--frames",
                  "2000000000", "--settings", settings.c_str(), "--record", replay.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RecordingRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // True once the recording holds `frames` frames. A guard against a hang, not a timing.
    bool waitForFrames(int frames) const {
        const std::string line = "\nframe " + std::to_string(frames) + " ";
        for (const auto end = steady_clock::now() + std::chrono::seconds(60); steady_clock::now() < end;) {
            if (readAll(replay_).find(line) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Sends the signal and returns the wait status once the program has ended.
    std::optional<int> stop(int signal) {
        kill(pid_, signal);
        const std::optional<int> status = test::waitForExit(pid_, std::chrono::seconds(30));
        if (status) pid_ = -1;
        return status;
    }
    bool started() const { return pid_ > 0; }
    const std::filesystem::path& replay() const { return replay_; }
    std::string output() const { return readAll(out_); }

private:
    std::filesystem::path replay_, out_;
    pid_t pid_ = -1;
};

// How many frames a recording holds whole: each ends with its hash line.
int hashLines(const std::string& text) {
    int lines = 0;
    for (size_t at = text.find("\nhash "); at != std::string::npos; at = text.find("\nhash ", at + 1))
        ++lines;
    return lines;
}

// The frame count of "end N" when the recording ends with it.
std::optional<int> endLine(const std::string& text) {
    const size_t at = text.rfind("\nend ");
    if (at == std::string::npos || text.back() != '\n') return std::nullopt;
    return std::stoi(text.substr(at + 5));
}

TEST(Replay, TerminateAndInterruptEndAHeadlessRunAtTheEndOfAFrameWithItsRecordingWhole) {
    for (const int sig : {SIGTERM, SIGINT}) {
        const test::TempFolder files;
        RecordingRun run(files);
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.waitForFrames(30)) << run.output();
        const std::optional<int> status = run.stop(sig);
        ASSERT_TRUE(status) << "still running 30 s after signal " << sig;
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << run.output();
        EXPECT_EQ(WEXITSTATUS(*status), 128 + sig) << run.output();
        const std::optional<int> frames = endLine(readAll(run.replay()));
        ASSERT_TRUE(frames) << "no end line after signal " << sig;
        EXPECT_NE(run.output().find(std::string("mallard: stopped by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM") +
                                    " at the end of frame " + std::to_string(*frames)),
                  std::string::npos)
            << run.output();
        const auto replayed = runMallard("--headless --replay " + run.replay().string());
        EXPECT_EQ(replayed.code, 0) << replayed.out;
        EXPECT_NE(replayed.out.find("replayed " + std::to_string(*frames) + " frames, every one"), std::string::npos)
            << replayed.out;
    }
}

TEST(Replay, ARecordingWithoutItsEndLineReplaysEveryWholeFrameAndSaysWhereItStops) {
    const test::TempFolder files;
    {
        RecordingRun run(files);
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.waitForFrames(40)) << run.output();
        ASSERT_TRUE(run.stop(SIGKILL));
    }
    const std::string killed = readAll(files / "run.replay");
    ASSERT_FALSE(endLine(killed));
    // Cut inside a frame, and inside a line: the frames before it are whole.
    const std::string cut = killed.substr(0, killed.find("\nframe 30 ") + 1);
    const size_t inFrame = killed.find("\nvalue ", cut.size()) + 5;
    const struct {
        const char* name;
        std::string text;
        int frames;
    } cases[] = {
        {"killed", killed, hashLines(killed)}, // a frame is whole once its hash line, its last, is written
        {"cut-in-a-frame", killed.substr(0, inFrame), 29},
        {"cut-after-a-frame", cut, 29},
    };
    for (const auto& c : cases) {
        const auto file = files / (std::string(c.name) + ".replay");
        std::ofstream(file) << c.text;
        const auto run = runMallard("--headless --replay " + file.string());
        EXPECT_EQ(run.code, 0) << c.name << ": " << run.out;
        const std::string frames =
            c.frames < 0 ? run.out.substr(run.out.find("replayed ") + 9, 2) : std::to_string(c.frames);
        EXPECT_NE(run.out.find("replayed " + frames + " frames, every one to its recorded state"), std::string::npos)
            << c.name << ": " << run.out;
        EXPECT_NE(
            run.out.find(file.string() + " has no end line (its run was cut short); it stops after frame " + frames),
            std::string::npos)
            << c.name << ": " << run.out;
    }
}

} // namespace
