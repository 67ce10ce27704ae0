// Runs `mallard --headless --autoplay` from a fresh store pinned to one core and reports how many simulated seconds
// it plays per wall second and the most memory it held (its peak resident set, from the kernel).
#include "BenchUtil.h"

#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sched.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    double wallSeconds = 0;
    long peakKilobytes = 0;
    std::string out;
    std::string err;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Run runAutoplay(const std::filesystem::path& folder) {
    const std::string settings = (folder / "settings.db").string();
    const std::string outPath = (folder / "out.txt").string();
    const std::string errPath = (folder / "err.txt").string();
    Run run;
    const double start = bench::nowUs();
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0) _exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execl(MALLARD_EXECUTABLE, MALLARD_EXECUTABLE, "--headless", "--autoplay", "--settings", settings.c_str(),
                static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        std::perror("mallard");
        return run;
    }
    run.wallSeconds = (bench::nowUs() - start) / 1e6;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const int core = bench::intArg(argc, argv, "--core", 2);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    if (::sched_setaffinity(0, sizeof(one), &one) != 0) std::perror("sched_setaffinity"); // the child inherits it
    bench::FreshFolder folder(std::filesystem::temp_directory_path(), "mallard-bench-autoplay");
    if (folder.path().empty()) return 1;
    const Run run = runAutoplay(folder.path());
    // The run's summary line: frames at a fixed dt are the simulated time.
    std::smatch summary;
    const std::regex framesAndDt("frames=([0-9]+) dt=([0-9.]+)");
    if (!std::regex_search(run.err, summary, framesAndDt)) {
        std::fprintf(stderr, "autoplay: no summary line from the run (exit %d)\n%s", run.exitCode, run.err.c_str());
        return 1;
    }
    const double simulated = std::stod(summary[1]) * std::stod(summary[2]);
    int won = 0;
    for (std::string::size_type at = 0; (at = run.out.find(" won,", at)) != std::string::npos; ++at)
        ++won;
    std::printf("autoplay core=%d exit=%d levels_won=%d simulated_s=%.1f wall_s=%.3f speedup=%.0f peak_mb=%.1f\n", core,
                run.exitCode, won, simulated, run.wallSeconds, simulated / run.wallSeconds,
                static_cast<double>(run.peakKilobytes) / 1024.0);
    return run.exitCode == 0 ? 0 : 1;
}
