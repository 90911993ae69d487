#pragma once

#include <string_view>

namespace tool {

// True for the names temporary output files are given: ".brevox-" 16 hex digits ".part".
bool isTemporaryName(std::string_view name);

// Removes from the folder the temporary files of runs that have died (killed, or the power
// cut): those whose lock can be taken. A living run holds the lock on its own file for as
// long as it lives, so its file stays.
void removeLeftoverParts(int folder);

} // namespace tool
