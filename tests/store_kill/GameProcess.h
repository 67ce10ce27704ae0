#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace mallard::test {

// A run of the game's executable whose standard output and error are read as one stream of whole lines, in the
// order it wrote them. Killed (and waited for) when it goes out of scope while still running.
class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    explicit GameProcess(const std::vector<std::string>& arguments);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    Clock::time_point startTime() const { return startTime_; }

    // The next whole line (without its newline) once it has come, waiting no later than `deadline`; nullopt at the
    // deadline or once the output has ended. A line the run did not finish writing is never returned.
    std::optional<std::string> nextLine(Clock::time_point deadline);
    bool outputEnded() const { return outputEnded_; }

    // Sends SIGKILL; the lines it wrote before are still read by nextLine.
    void kill();
    // Waits for the end of the run; its wait status.
    int wait();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    Clock::time_point startTime_;
    std::string pending_; // read, not yet returned
    bool outputEnded_ = false;
};

} // namespace mallard::test
