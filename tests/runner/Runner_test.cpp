#include "app/Runner.h"
#include "support/World.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace mallard;

namespace {

// Runs the built executable with arguments and returns (exit code, standard output).
std::pair<int, std::string> runMallard(const std::string& args) {
    const std::string command = std::string(MALLARD_EXECUTABLE) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    const int status = pclose(pipe.release());
    return {WEXITSTATUS(status), out};
}

std::string settingsArg() {
    return "--settings " + (std::filesystem::temp_directory_path() / "mallard_runner_test.db").string();
}

TEST(Runner, HeadlessRunIsDeterministic) {
    const auto [code1, out1] = runMallard("--headless --frames 60 " + settingsArg());
    const auto [code2, out2] = runMallard("--headless --frames 60 " + settingsArg());
    EXPECT_EQ(code1, 0) << out1;
    EXPECT_NE(out1.find("frames=60"), std::string::npos) << out1;
    EXPECT_EQ(out1, out2);
}

TEST(Runner, BadArgumentsAndUnknownScenesExitNonZeroWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c :
         {Case{"--frames x", "--frames"}, Case{"--headless --scene Nowhere", "Nowhere"}, Case{"--bogus", "bogus"}}) {
        const auto [code, out] = runMallard(std::string(c.args) + " " + settingsArg());
        EXPECT_NE(code, 0) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    }
}

TEST(Runner, DamagedSceneFileExitsNonZeroNamingTheFileAndField) {
    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "mallard_runner_assets";
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "build.json") << R"({"scenes": {"MainMenu": "menu.json"}})";
    std::ofstream(assets / "scenes" / "menu.json") << R"({"objects": [{"name": "Sky", "colour": 3}]})";
    const auto [code, out] = runMallard("--headless --assets " + assets.string() + " " + settingsArg());
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("menu.json: object \"Sky\": unknown key \"colour\""), std::string::npos) << out;
    EXPECT_NE(out.find("mallard: cannot start scene \"MainMenu\""), std::string::npos) << out;
    std::filesystem::remove_all(assets);
}

} // namespace
