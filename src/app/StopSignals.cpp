#include "app/StopSignals.h"

#include <csignal>

namespace mallard {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction previous[2];

extern "C" void noteStop(int signal) {
    caughtSignal = signal;
}

} // namespace

StopSignals::StopSignals() {
    caughtSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // the second signal is not caught
    for (int i = 0; i < 2; ++i)
        sigaction(kSignals[i], &action, &previous[i]);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 2; ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
}

int StopSignals::caught() {
    return caughtSignal;
}

} // namespace mallard
