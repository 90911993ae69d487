#pragma once

namespace tool {

// Blocks the stop signals (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE) in the calling thread.
// Called first in main, before any other thread exists, so every thread started later
// inherits the block and no stop can land in the middle of a step that must be whole.
void blockStopSignals();

// Starts the one thread that takes the stop signals and asks the run to stop (stopRun).
void takeStopSignalsOnOneThread();

} // namespace tool
