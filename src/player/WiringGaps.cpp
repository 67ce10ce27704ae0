/*
 * Logs a line only if the set did not hold it yet.
 */
#include "player/WiringGaps.h"

#include "platform/core/Log.h"

void WiringGaps::report(const std::string& line) {
    if (reported_.insert(line).second) mallard::Log::error(line);
}
