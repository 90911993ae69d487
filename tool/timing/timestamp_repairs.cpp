/*
 * Counts timestamp repairs and prints the warning of the first one.
 */
#include "timing/timestamp_repairs.h"

#include "report/console.h"

namespace tool {

void TimestampRepairs::note(const char* warning) {
    // fetch_add returns the prior count, so only the first caller, even across threads, sees zero
    // and prints.
    if (m_count.fetch_add(1) == 0) {
        printWarning(warning);
    }
}

void TimestampRepairs::noteJump() {
    note("the input's timestamps jump: the timeline is joined up where they do");
}

void TimestampRepairs::noteStepBack() {
    note("the input's timestamps step back: late audio is re-timed from its sample count and "
         "late packets are moved forward");
}

} // namespace tool
