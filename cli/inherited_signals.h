#pragma once

namespace cli {

// Whether the program was started with this signal ignored (nohup, a background job of a
// shell without job control), so that what it asks for is kept and no handler replaces it.
// Asked before the program sets a handler of its own for the signal.
bool ignoredAtStart(int signalNumber);

} // namespace cli
