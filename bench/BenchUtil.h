#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

// Small helpers shared by the timed benchmark programs.
namespace bench {

inline double nowUs() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

// The value after `--name` on the command line, or the fallback.
inline int intArg(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

// The text after `--name` on the command line, or the fallback.
inline const char* textArg(int argc, char** argv, const char* name, const char* fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return fallback;
}

// A fresh folder under parent, removed with its files when this goes: two runs at once never share a file. Its path
// is empty (and the reason printed) when it cannot be made.
class FreshFolder {
public:
    FreshFolder(const std::filesystem::path& parent, const char* prefix) {
        std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        else
            std::perror(pattern.c_str());
    }
    ~FreshFolder() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Stats {
    double mean = 0;
    double median = 0;
};

inline Stats stats(std::vector<double> samples) {
    Stats s;
    if (samples.empty()) return s;
    s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    s.median = samples[samples.size() / 2];
    return s;
}

} // namespace bench
