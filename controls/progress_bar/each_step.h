#pragma once

#include <functional>
#include <initializer_list>

namespace progress_bar {

// The lifecycle routines' failure style: each step stands alone, so a step that fails is
// skipped and the next one runs. A failure here is a std::exception from the host (a layer or
// the buffer refusing a value, a saved value of the wrong kind).
void runEachStep(std::initializer_list<std::function<void()>> steps);

} // namespace progress_bar
