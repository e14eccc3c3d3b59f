#pragma once

namespace wendrix::cli {

// Ctrl-C, SIGTERM, a lost SSH session (SIGHUP) and a closed output pipe (SIGPIPE) end the
// run before its next page rather than in the middle of one.
void catchStopSignals();

// The signal that asked the run to stop, or 0.
int stopSignal();

} // namespace wendrix::cli
