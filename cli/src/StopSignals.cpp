#include "wendrix/cli/StopSignals.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace wendrix::cli {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void noteStop(int signal) {
    if (requested == 0)
        requested = signal;
}

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep the engine's reads and writes whole; the terminal's questions
    // wait in poll, which a signal ends anyway.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaction(signal, &action, nullptr);
}

int stopSignal() {
    return requested;
}

void dieByStopSignal() {
    const int signal = requested;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal); // a signal whose default is to go on
}

} // namespace wendrix::cli
