#pragma once

namespace mallard {

// SIGTERM and SIGINT in a run without a window: the first asks the run to stop at the end of its frame, as closing
// the window does, so a recording gets its end line and the store is closed as after any run; a second one ends the
// program at once. The handlers are in place while this lives.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    static int caught();
    // The exit status of a run that a signal stopped: 128 + the signal, as a shell reports it.
    static int exitStatus(int signal) { return 128 + signal; }
};

} // namespace mallard
