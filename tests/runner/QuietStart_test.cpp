// What a person reads when the window starts where there is no display and no sound.
#include "runner/RunMallard.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace mallard {
namespace {

namespace fs = std::filesystem;

#if MALLARD_HAS_SHELL

// Only the program's own lines: nothing from the libraries SDL would try for nothing (a Wayland client with no
// runtime folder, ALSA with no card), and no sound server's files in the home.
TEST(RunnerWindow, WithNoDisplayAndNoSoundTheProgramsOwnWarningsAreAllThatIsPrinted) {
    if (fs::exists("/dev/snd") || fs::exists("/etc/asound.conf")) GTEST_SKIP() << "this machine can play sound";
    const test::TempFolder files;
    fs::create_directories(files / "home");
    const auto [code, out] =
        test::runMallard("--frames 3 --settings " + (files / "settings.db").string(),
                         "-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER "
                         "-u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u PULSE_SERVER HOME=" +
                             (files / "home").string());
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out,
              "warning: no display: the window is drawn offscreen, where nobody sees it (--headless runs "
              "without one)\n"
              "warning: no audio device (no sound server or sound card here): sound goes to SDL's silent device\n");
    for (const auto& entry : fs::recursive_directory_iterator(files / "home"))
        ADD_FAILURE() << "left in the home: " << entry.path();
}

#endif

} // namespace
} // namespace mallard
