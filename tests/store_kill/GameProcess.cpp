#include "store_kill/GameProcess.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mallard::test {

GameProcess::GameProcess(const std::vector<std::string>& arguments) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    startTime_ = Clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
        // One pipe for both streams: the lines arrive in the order they were written.
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    out_ = ends[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill();
        wait();
    }
    if (out_ >= 0) ::close(out_);
}

std::optional<std::string> GameProcess::nextLine(Clock::time_point deadline) {
    for (;;) {
        if (const size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        if (outputEnded_ || out_ < 0) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left < 0) return std::nullopt;
        // Rounded up, so that a deadline less than a millisecond away is still waited for.
        pollfd ready{.fd = out_, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, static_cast<int>(left) + 1) <= 0) {
            if (Clock::now() >= deadline) return std::nullopt;
            continue;
        }
        std::array<char, 65536> buffer;
        const ssize_t n = ::read(out_, buffer.data(), buffer.size());
        if (n <= 0)
            outputEnded_ = true; // what is left in pending_ was cut off by the end of the run
        else
            pending_.append(buffer.data(), static_cast<size_t>(n));
    }
}

void GameProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

int GameProcess::wait() {
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) pid_ = -1;
    return status;
}

} // namespace mallard::test
