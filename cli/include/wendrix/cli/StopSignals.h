#pragma once

namespace wendrix::cli {

// Ctrl-C, SIGTERM, a lost SSH session (SIGHUP) and a closed output pipe (SIGPIPE) end the
// run before its next page rather than in the middle of one.
void catchStopSignals();

// The signal that asked the run to stop, or 0.
int stopSignal();

// Once the run has stopped: ends the program by that signal, with its default action, so
// that the caller (a shell loop, make) sees what ended it and stops too.
[[noreturn]] void dieByStopSignal();

} // namespace wendrix::cli
