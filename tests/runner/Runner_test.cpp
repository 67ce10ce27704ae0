#include "app/Runner.h"
#include "runner/ChildExit.h"
#include "runner/RunMallard.h"
#include "support/TempFolder.h"

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace mallard;
namespace fs = std::filesystem;
using std::chrono::steady_clock;

namespace {

using test::runMallard;

// The path goes into a shell command without quotes, so the temporary folder's own path must hold
// no spaces.
std::string settingsArg(const test::TempFolder& files) {
    return "--settings " + (files / "settings.db").string();
}

TEST(Runner, HeadlessRunIsDeterministic) {
    const test::TempFolder files;
    // Both runs use the same settings file, so equal output also means that nothing the first run
    // stored shows in the second.
    const auto [code1, out1] = runMallard("--headless --frames 60 " + settingsArg(files));
    const auto [code2, out2] = runMallard("--headless --frames 60 " + settingsArg(files));
    EXPECT_EQ(code1, 0) << out1;
    EXPECT_NE(out1.find("frames=60"), std::string::npos) << out1;
    EXPECT_EQ(out1, out2);
}

TEST(Runner, AutoplayPrintsOneLinePerLevelAndExitsZeroOnlyWhenEveryLevelIsWon) {
    const test::TempFolder files;
    // Two levels means levels 0 and 1, so a line about level 2 would mean that the run went on too
    // long.
    const auto [code, out] = runMallard("--headless --autoplay --levels 2 " + settingsArg(files));
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("autoplay: level 0 won, "), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay: level 1 won, "), std::string::npos) << out;
    EXPECT_EQ(out.find("autoplay: level 2"), std::string::npos) << out;
    // Cut short before the first level ends: nothing was won.
    const test::TempFolder fresh;
    // A run that works but wins too little exits with 1, unlike bad arguments, which exit with 2.
    // The fresh folder keeps the two wins above out of it.
    const auto [shortCode, shortOut] = runMallard("--headless --autoplay --frames 30 " + settingsArg(fresh));
    EXPECT_EQ(shortCode, 1) << shortOut;
}

TEST(Runner, BadArgumentsAndUnknownScenesExitWithTwoAndAMessage) {
    const test::TempFolder files;
    // A build list with two names is enough: the scene files it points to are not written, because
    // the start fails on the name alone.
    fs::create_directories(files / "assets" / "scenes");
    std::ofstream(files / "assets" / "scenes" / "build.json")
        << R"({"scenes": {"MainMenu": "m.json", "Pond": "p.json"}})";
    struct Case {
        std::string args;
        const char* message;
    };
    const Case cases[] = {
        {"--frames x", "--frames: x is not a number"},
        {"--bogus", "bogus"},
        {"--headless --scene Nowhere --assets " + (files / "assets").string(),
         "error: scene \"Nowhere\" is not in the build list; the scenes are: MainMenu, Pond\n"
         "mallard: cannot start scene \"Nowhere\""},
    };
    for (const Case& c : cases) {
        const auto [code, out] = runMallard(c.args + " " + settingsArg(files));
        EXPECT_EQ(code, 2) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    }
}

TEST(Runner, ATimelineRunWritesItsDumpsAsJsonLinesAndABadTimelineIsRefusedByEntry) {
    const test::TempFolder files;
    const std::string timeline = std::string(MALLARD_TEST_DATA_DIR) + "/timelines/menu_to_level.json";
    // Frame 546 at 60 frames a second is 9.1 s, and entry 1 is the second event, since entries
    // count from 0.
    const auto [code, out] = runMallard("--headless --timeline " + timeline + " " + settingsArg(files));
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find(R"({"frame":546,"time":9.1,"entry":1,"active":"MainCanvas","value":true})"), std::string::npos)
        << out;
    EXPECT_NE(out.find(R"("scene":"MainScene","requested":"MainScene")"), std::string::npos) << out;
    // The key is misspelt on purpose. An unknown key must be refused with its entry's index, not
    // skipped.
    std::ofstream(files / "bad.json") << R"({"events": [{"at": 1, "clik": "PlayButton"}]})";
    const auto [badCode, badOut] = runMallard("--headless --timeline " + (files / "bad.json").string());
    EXPECT_EQ(badCode, 2);
    EXPECT_NE(badOut.find("bad.json: events[0]: unknown key \"clik\""), std::string::npos) << badOut;
}

TEST(Runner, DamagedSceneFileExitsNonZeroNamingTheFileAndField) {
    const test::TempFolder assets;
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "build.json") << R"({"scenes": {"MainMenu": "menu.json"}})";
    // The unknown field is deliberate. Two messages are expected for it: one with the file, object
    // and key, and one with the scene that could not start.
    std::ofstream(assets / "scenes" / "menu.json") << R"({"objects": [{"name": "Sky", "colour": 3}]})";
    const auto [code, out] = runMallard("--headless --assets " + assets.path().string() + " " + settingsArg(assets));
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("menu.json: object \"Sky\": unknown key \"colour\""), std::string::npos) << out;
    EXPECT_NE(out.find("mallard: cannot start scene \"MainMenu\""), std::string::npos) << out;
}

TEST(Runner, OnlyTheLastFolderOfANamedSettingsFileIsCreatedButAllOfTheStandardOne) {
    const test::TempFolder files;
    fs::create_directories(files / "home");
    // A case fills either file or notCreated and leaves the other empty, and the loop picks its
    // checks by that.
    struct Case {
        std::string args, env;
        fs::path file;       // where the store should be, or
        fs::path notCreated; // a folder that must not appear
    };
    // In the first case only "new" is missing, so it is created. In the next two, two folders in a
    // row are missing and neither may appear, whether the path came from the argument or the
    // environment. The last unsets both variables, so the path is built from HOME and its three
    // missing folders are all made.
    const Case cases[] = {
        {"--settings " + (files / "new" / "settings.db").string(), "", files / "new" / "settings.db", {}},
        {"--settings " + (files / "missing" / "deeper" / "settings.db").string(), "", {}, files / "missing"},
        {"", "MALLARD_SETTINGS=" + (files / "env" / "deeper" / "settings.db").string(), {}, files / "env"},
        {"",
         "-u MALLARD_SETTINGS -u XDG_DATA_HOME HOME=" + (files / "home").string(),
         files / "home" / ".local" / "share" / "mallard" / "settings.db",
         {}},
    };
    for (const Case& c : cases) {
        const auto [code, out] = runMallard("--headless --frames 1 " + c.args, c.env);
        // A settings path that cannot be used does not stop the run: the exit code is 0 in every
        // case, and the loss is only reported.
        EXPECT_EQ(code, 0) << c.args << c.env << ": " << out;
        if (!c.file.empty()) {
            EXPECT_TRUE(fs::is_regular_file(c.file)) << c.file << ": " << out;
        } else {
            EXPECT_FALSE(fs::exists(c.notCreated)) << c.notCreated;
            EXPECT_NE(out.find("cannot create folder " + (c.notCreated / "deeper").string() +
                               ": the folder it would be in does not exist; progress cannot be saved"),
                      std::string::npos)
                << out;
        }
    }
}

#if MALLARD_HAS_SHELL

// No display whatever the developer's machine has, silence, and Mesa's shader cache in the test's own folder.
std::string noDisplayEnv(const test::TempFolder& files) {
    // The -u options come first because env reads options before assignments. A caller can
    // therefore append SDL_VIDEODRIVER=offscreen and have it set after the removal.
    return "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DIR=" +
           (files / "mesa").string();
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search goes on one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

constexpr const char* kNoDisplayNotice =
    "no display: the window is drawn offscreen, where nobody sees it (--headless runs without one)";

TEST(RunnerWindow, WithoutADisplayTheWindowSaysOnceThatItIsOffscreen) {
    const test::TempFolder files;
    const auto [code, out] = runMallard("--frames 3 " + settingsArg(files), noDisplayEnv(files));
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(count(out, kNoDisplayNotice), 1) << out;

    // Asking for the offscreen driver is a choice, not news.
    const auto [asked, quiet] =
        runMallard("--frames 3 " + settingsArg(files), noDisplayEnv(files) + " SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(asked, 0) << quiet;
    EXPECT_EQ(count(quiet, kNoDisplayNotice), 0) << quiet;
}

// The executable with a window and no --frames, started in the background, its output read as it comes.
class WindowedMallard {
public:
    // If the pipe or the fork fails, pid_ is -1 and running() is false, so a test must check
    // running() before it uses the object.
    explicit WindowedMallard(const test::TempFolder& files) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            // Whatever this test was started with, the program gets the signals' ordinary meaning.
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            const std::string env = noDisplayEnv(files), settings = (files / "settings.db").string();
            // The shell is replaced by env, and env by the program, so pid_ is the program's own
            // id and a signal sent to it reaches the program and not a shell around it.
            const std::string command = "exec env " + env + " " + MALLARD_EXECUTABLE + " --settings " + settings;
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only if the shell cannot be started. _exit leaves the forked copy of the
            // test program without running its exit handlers.
            _exit(127);
        }
        // The parent must give up its write end, or reading would never come to an end of file
        // once the program has closed its own.
        close(fds[1]);
        out_ = fds[0];
    }
    ~WindowedMallard() {
        // A test that fails early leaves the program running, so it is killed here and then waited
        // for, which keeps it from staying behind as a zombie.
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // True once the output holds text, within the time limit.
    bool waitFor(const std::string& text, std::chrono::seconds limit) {
        const auto end = steady_clock::now() + limit;
        while (output_.find(text) == std::string::npos && steady_clock::now() < end) {
            pollfd p{.fd = out_, .events = POLLIN, .revents = 0};
            if (poll(&p, 1, 50) <= 0) continue;
            std::array<char, 512> buffer{};
            const ssize_t n = read(out_, buffer.data(), buffer.size());
            if (n <= 0) break;
            output_.append(buffer.data(), static_cast<size_t>(n));
        }
        return output_.find(text) != std::string::npos;
    }
    // The wait status once the program has ended, within the time limit.
    std::optional<int> waitForExit(std::chrono::seconds limit) {
        const std::optional<int> status = test::waitForExit(pid_, limit);
        if (status) pid_ = -1;
        return status;
    }
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

private:
    // Here -1 means no process to wait for, and in out_ no pipe to close.
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

TEST(RunnerWindow, TerminateAndInterruptCloseTheWindowAndEndTheProgramCleanly) {
    // Each signal gets a new process and a new folder.
    for (const int sig : {SIGTERM, SIGINT}) {
        const test::TempFolder files;
        WindowedMallard mallard(files);
        ASSERT_TRUE(mallard.running());
        // The notice comes once SDL has started, and with it the handlers that turn the signals into a close.
        ASSERT_TRUE(mallard.waitFor(kNoDisplayNotice, std::chrono::seconds(30))) << mallard.output();
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // well into the frame loop
        kill(mallard.pid(), sig);
        // A guard against a hang, not a timing: the program takes a few hundredths of a second to close.
        const std::optional<int> status = mallard.waitForExit(std::chrono::seconds(5));
        ASSERT_TRUE(status) << "still running 5 s after signal " << sig;
        // A program killed by the signal has no exit code. Only one that caught it and returned
        // passes this check, and then its code must be 0 as well.
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 0) << mallard.output();
    }
}

#endif

} // namespace
