#pragma once

#include <functional>
#include <initializer_list>

namespace progress_bar {

// The lifecycle routines' failure style: each step stands alone, so a step that the host fails
// (a saved value of the wrong kind or out of range: host::PropertyError) is skipped and the next
// one runs. Any other failure is a fault in the program and goes to the caller.
void runEachStep(std::initializer_list<std::function<void()>> steps);

} // namespace progress_bar
