#pragma once

#include "app/CommandLine.h"

namespace mallard {

// --check-layout: walks every screen of the shipped scenes (ScreenWalk) headless and checks each at every shape of
// checkedShapes(). Prints each fault on stdout as "scene | state | shape: fault", then one summary line with the
// numbers of states, sizes and faults. Exits 1 when it found a fault or could not reach a screen, 2 when it could
// not start (no font).
int runLayoutCheck(const RunOptions& options);

} // namespace mallard
