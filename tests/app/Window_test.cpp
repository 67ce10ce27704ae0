#include "ShellFixture.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace mallard::test {
namespace {

// The largest resident size the process has had so far, in KiB (VmHWM in /proc/self/status).
long peakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

class WindowFrames : public ShellFixture {
protected:
    void SetUp() override {
        settings_.vsync = true; // as the program runs
        ShellFixture::SetUp();
    }
};

// Software GL under SDL's offscreen driver takes frames faster than it draws them and ignores vsync; unpaced, the
// queued frames grew the peak from 158 MB at frame 60 to 262 MB at frame 600 here (and 2 GB in ten seconds).
TEST_F(WindowFrames, SixHundredFramesKeepThePeakMemoryOfFrameSixty) {
    loadSceneFile("sample.json");
    long atSixty = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        ASSERT_TRUE(shell().step(1.0f / 60.0f));
        shell().render();
        shell().present();
        if (frame == 60) atSixty = peakMemoryKiB();
    }
    ASSERT_GT(atSixty, 0);
    const long atSixHundred = peakMemoryKiB();
    RecordProperty("peakKiBAtFrame60", std::to_string(atSixty));
    RecordProperty("peakKiBAtFrame600", std::to_string(atSixHundred));
    EXPECT_LT(atSixHundred - atSixty, 16 * 1024)
        << "peak " << atSixty << " KiB at frame 60, " << atSixHundred << " KiB at frame 600";
}

using ShellFiles = ShellFixture;

TEST_F(ShellFiles, MesasShaderCacheIsInTheTestProgramsOwnTemporaryFolder) {
    loadSceneFile("sample.json");
    frame(2);
    const char* cache = std::getenv("MESA_SHADER_CACHE_DIR");
    ASSERT_NE(cache, nullptr);
    const std::filesystem::path folder(cache);
    EXPECT_EQ(folder.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_FALSE(std::filesystem::is_empty(folder)); // Mesa did write its cache there
}

} // namespace
} // namespace mallard::test
