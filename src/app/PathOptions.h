#pragma once

#include "app/CommandLine.h"

#include <string>

namespace mallard {

// Whether a run can use the files its options name: "" when it can, else one line naming the option and the file.
// Refused: a file that exists but is not a regular file (a folder, a device such as /dev/zero or /dev/full, a FIFO,
// which would block the reader for ever), and two of --settings, --record, --replay, --timeline and --screenshot
// naming the same file, through whichever paths or links. The settings file counts even when it is the default
// one, except in a replay, which does not touch it.
std::string checkRunFiles(const RunOptions& options);

} // namespace mallard
