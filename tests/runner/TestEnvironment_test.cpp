// Every test program runs in a temporary home with silent sound (tests/support/IsolatedHome.cpp), and so does the
// game's executable the tests start.
#include "runner/RunMallard.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mallard {
namespace {

namespace fs = std::filesystem;

fs::path variable(const char* name) {
    const char* value = std::getenv(name);
    EXPECT_NE(value, nullptr) << name << " is not set";
    return value ? value : "";
}

TEST(TestEnvironment, TestsAndTheProgramTheyStartRunInATemporaryHomeWithSilentSound) {
    const fs::path home = variable("HOME");
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_NE(fs::weakly_canonical(home), fs::weakly_canonical(account->pw_dir)) << "the account's own home";
    EXPECT_EQ(home.parent_path(), fs::temp_directory_path()) << home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const fs::path folder = variable(name);
        EXPECT_TRUE(folder.string().starts_with(home.string() + "/")) << name << "=" << folder;
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << name << "=" << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << name;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << name;
        EXPECT_EQ(info.st_uid, ::getuid()) << name;
    }
    EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");

    // Started as the tests start it, with no settings file named: its store is made in the temporary data folder.
    const fs::path store = variable("XDG_DATA_HOME") / "mallard" / "settings.db";
    ASSERT_FALSE(fs::exists(store));
    const auto [code, out] = test::runMallard("--headless --frames 1", "-u MALLARD_SETTINGS");
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(fs::is_regular_file(store)) << out;
}

} // namespace
} // namespace mallard
