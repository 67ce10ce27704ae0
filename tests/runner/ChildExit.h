#pragma once

#include <chrono>
#include <optional>
#include <sys/types.h>

namespace mallard::test {

// The wait status of a child process once it has ended, or nullopt when it is still running after `limit` (a guard
// against a hang, not a timing).
std::optional<int> waitForExit(pid_t pid, std::chrono::seconds limit);

} // namespace mallard::test
