// Runs `mallard --headless --autoplay` from a fresh store pinned to one core and reports how many simulated seconds
// it plays per wall second and the most memory it held (its peak resident set, from the kernel). With --window 1 the
// program plays in a window instead (SDL's offscreen driver and two software render threads unless the environment
// says otherwise), in real time, for --levels N (default 3); the software renderer's own code pages, which the
// program cannot shrink, are reported beside the peak, and so is the peak of the window without a scene; own_mb is
// the game's share of the peak measured against each.
#include "BenchUtil.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sched.h>
#include <sstream>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    int exitCode = -1;
    long driverCodeKilobytes = 0; // the most the GL driver's libraries held resident while it ran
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

// Resident kilobytes of the software GL driver's libraries (its LLVM compiler and the driver itself) in a process.
long driverCodeKilobytes(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    long total = 0;
    bool driver = false;
    for (std::string line; std::getline(smaps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos)
            driver = line.find("libLLVM") != std::string::npos || line.find("_dri.so") != std::string::npos;
        else if (driver && line.rfind("Rss:", 0) == 0)
            total += std::stol(line.substr(4));
    }
    return total;
}

// Runs the program with the arguments (and --settings in the folder), its output in files of the folder.
Run runGame(const char* program, const std::filesystem::path& folder, bool window, std::vector<std::string> arguments) {
    const std::string outPath = (folder / "out.txt").string();
    const std::string errPath = (folder / "err.txt").string();
    arguments.insert(arguments.begin(), program);
    arguments.insert(arguments.end(), {"--settings", (folder / "settings.db").string()});
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Run run;
    const double start = bench::nowUs();
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0) _exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A window's run is sampled for the driver's pages as it goes; the headless one is left alone on its core.
    pid_t ended = child > 0 && !window ? ::wait4(child, &status, 0, &usage) : 0;
    while (child > 0 && window && (ended = ::wait4(child, &status, WNOHANG, &usage)) == 0) {
        run.driverCodeKilobytes = std::max(run.driverCodeKilobytes, driverCodeKilobytes(child));
        ::usleep(250000);
    }
    if (ended != child) {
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
    const bool window = bench::intArg(argc, argv, "--window", 0) != 0;
    const int levels = bench::intArg(argc, argv, "--levels", window ? 3 : 20);
    // --program PATH runs another build of the game (a copy kept from before a change, say).
    const char* program = MALLARD_EXECUTABLE;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--program") program = argv[i + 1];
    if (window) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("LP_NUM_THREADS", "2", 0);
    } else {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        if (::sched_setaffinity(0, sizeof(one), &one) != 0) std::perror("sched_setaffinity"); // the child inherits it
    }
    bench::FreshFolder folder(std::filesystem::temp_directory_path(), "mallard-bench-autoplay");
    if (folder.path().empty()) return 1;
    std::vector<std::string> arguments{"--autoplay", "--levels", std::to_string(levels)};
    if (!window) arguments.insert(arguments.begin(), "--headless");
    const Run run = runGame(program, folder.path(), window, arguments);
    // What the window holds before the game has a scene: the program opening its window and giving up on a start
    // scene that does not exist (the driver, its code and start-up, and the shell's own start).
    const Run bare = window ? runGame(program, folder.path(), true, {"--scene", "NoSceneOfThisName"}) : Run{};
    // Simulated time: the headless run's summary line (frames at a fixed dt); a window prints none, so the levels'
    // own lines are summed.
    double simulated = 0;
    std::smatch summary;
    if (window) {
        const std::regex levelLine("won, ([0-9.]+) s simulated");
        for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), levelLine); it != std::sregex_iterator();
             ++it)
            simulated += std::stod((*it)[1]);
    } else if (std::regex_search(run.err, summary, std::regex("frames=([0-9]+) dt=([0-9.]+).* hash=([0-9a-f]+)"))) {
        simulated = std::stod(summary[1]) * std::stod(summary[2]);
    } else {
        std::fprintf(stderr, "autoplay: no summary line from the run (exit %d)\n%s", run.exitCode, run.err.c_str());
        return 1;
    }
    int won = 0;
    for (std::string::size_type at = 0; (at = run.out.find(" won,", at)) != std::string::npos; ++at)
        ++won;
    if (window)
        // The game's own share, two ways: the peak less the driver's resident libraries (which counts the driver's
        // heap as the game's), and the peak less the window without a scene (which counts the shell's start as
        // the driver's).
        std::printf("autoplay window exit=%d levels_won=%d simulated_s=%.1f wall_s=%.3f peak_mb=%.1f "
                    "driver_code_mb=%.1f no_scene_peak_mb=%.1f own_mb=%.1f-%.1f\n",
                    run.exitCode, won, simulated, run.wallSeconds, static_cast<double>(run.peakKilobytes) / 1024.0,
                    static_cast<double>(run.driverCodeKilobytes) / 1024.0,
                    static_cast<double>(bare.peakKilobytes) / 1024.0,
                    static_cast<double>(run.peakKilobytes - bare.peakKilobytes) / 1024.0,
                    static_cast<double>(run.peakKilobytes - run.driverCodeKilobytes) / 1024.0);
    else
        std::printf("autoplay core=%d exit=%d levels_won=%d simulated_s=%.1f wall_s=%.3f speedup=%.0f peak_mb=%.1f "
                    "frames=%s hash=%s\n",
                    core, run.exitCode, won, simulated, run.wallSeconds, simulated / run.wallSeconds,
                    static_cast<double>(run.peakKilobytes) / 1024.0, summary[1].str().c_str(),
                    summary[3].str().c_str());
    return run.exitCode == 0 ? 0 : 1;
}
