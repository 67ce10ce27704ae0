// Linked into every test program. Before main, the program gets a home of its own: a fresh folder under the
// system's temporary folder as HOME, the XDG folders (config, data, cache, runtime) inside it, and SDL's silent
// audio driver. Everything the tests run inherits that (the game's executable, SDL, the sound server's client,
// Mesa), so nothing is written into the user's home or beside it, whatever a test forgets to set. The folder is
// removed when the program ends.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

class IsolatedHome {
public:
    IsolatedHome() {
        std::string pattern = (fs::temp_directory_path() / "mallard-home-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fail("cannot create a temporary home from " + pattern);
        home_ = pattern;
        ::setenv("HOME", home_.c_str(), 1);
        const std::pair<const char*, const char*> folders[] = {{"XDG_CONFIG_HOME", ".config"},
                                                               {"XDG_DATA_HOME", ".local/share"},
                                                               {"XDG_CACHE_HOME", ".cache"},
                                                               {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto& [variable, folder] : folders) {
            const fs::path path = home_ / folder;
            std::error_code ec;
            fs::create_directories(path, ec);
            // The runtime folder must be the user's alone, or its users refuse it.
            if (ec || ::chmod(path.c_str(), 0700) != 0) fail("cannot create " + path.string());
            ::setenv(variable, path.c_str(), 1);
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~IsolatedHome() {
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

private:
    [[noreturn]] static void fail(const std::string& what) {
        std::fprintf(stderr, "test environment: %s: %s\n", what.c_str(), std::strerror(errno));
        std::exit(1);
    }

    fs::path home_;
};

const IsolatedHome isolatedHome;

} // namespace
