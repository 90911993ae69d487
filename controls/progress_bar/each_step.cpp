#include "controls/progress_bar/each_step.h"

#include "host/property_bag.h"

namespace progress_bar {

void runEachStep(std::initializer_list<std::function<void()>> steps) {
    for (const auto& step : steps) {
        try {
            step();
        } catch (const host::PropertyError&) {
            // Skipped on purpose: the step leaves only its own part unchanged.
        }
    }
}

} // namespace progress_bar
