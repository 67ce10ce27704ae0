#include "level_flow/StoredProgress.h"
#include "platform/store/SqliteSettingsStore.h"
#include "runner/RunMallard.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mallard;
namespace fs = std::filesystem;

namespace {

using test::runMallard;

// A program that blocked on a file would hang the test: it is ended after this, failing it instead.
constexpr const char* kGiveUpAfterAMinute = "timeout 60";

TEST(RunFiles, ControlCharactersFromTheCommandLineOrAReplayReachNoMessageRaw) {
    const test::TempFolder files;
    std::ofstream(files / "scene.replay") << "mallard replay 2\nscene \x1b[2J\nframe 1 0.0166666675\nhash "
                                             "0000000000000000 0\nend 1\n";
    const std::string settings = "--settings " + (files / "settings.db").string();
    const std::string cases[] = {
        "--headless --scene '\x1b[2J' " + settings,
        "--headless --frames 1 --settings '" + (files / "missing\x1b[2J" / "deeper" / "s.db").string() + "'",
        "--headless --replay " + (files / "scene.replay").string(),
    };
    for (const std::string& args : cases) {
        const auto [code, out] = runMallard(args);
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << args << ": " << out;
        EXPECT_NE(out.find("\\x1b[2J"), std::string::npos) << args << ": " << out;
    }
}

TEST(RunFiles, ASceneFileThatIsAFifoIsRefusedWithoutWaitingForAWriter) {
    const test::TempFolder assets;
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "build.json") << R"({"scenes": {"MainMenu": "menu.json"}})";
    ASSERT_EQ(mkfifo((assets / "scenes" / "menu.json").c_str(), 0600), 0);
    const auto [code, out] =
        runMallard("--headless --assets " + assets.path().string() + " --settings " + (assets / "settings.db").string(),
                   kGiveUpAfterAMinute);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find("menu.json: cannot be read: it is not a regular file"), std::string::npos) << out;
}

TEST(RunFiles, AutoplayOnAStoreWithEveryLevelWonSaysSoInOneLineAndEndsAtOnce) {
    const test::TempFolder files;
    const fs::path db = files / "won.db";
    {
        SqliteSettingsStore store(db);
        ASSERT_TRUE(store.setInt(StoredProgress::Level, 20));
        ASSERT_TRUE(store.setInt(StoredProgress::SavedLevel, 20));
    }
    const auto [code, out] = runMallard("--headless --autoplay --settings " + db.string());
    EXPECT_EQ(code, 2) << out;
    EXPECT_EQ(out, "mallard: every level is already won in " + db.string() +
                       "; --autoplay resumes from the stored progress, so it has no level left to play (give it a "
                       "new --settings file)\n");
}

#if MALLARD_HAS_SHELL

TEST(RunFiles, AScreenshotThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    const test::TempFolder files;
    // A file size limit stands in for a full disk: the picture's write fails part-way, as it would there.
    const std::string fullDisk =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DIR=" + (files / "mesa").string() +
        " sh -c 'trap \"\" XFSZ; ulimit -f 40; exec \"$0\" \"$@\"'";
    const fs::path shot = files / "shot.png";
    const auto [code, out] = runMallard(
        "--frames 2 --screenshot " + shot.string() + " --settings " + (files / "settings.db").string(), fullDisk);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("screenshot " + shot.string() + " cannot be written: File too large"), std::string::npos) << out;
    for (const auto& entry : fs::directory_iterator(files.path()))
        EXPECT_EQ(entry.path().filename().string().find("shot"), std::string::npos) << entry.path();
}

#endif

} // namespace
