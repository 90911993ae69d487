#pragma once

#include "engine/avc.h"

#include <QString>

#include <chrono>
#include <optional>

namespace main_window {

// A desktop notification at the end of a run.
struct RunNotice {
    QString summary;
    QString body;
    friend bool operator==(const RunNotice&, const RunNotice&) = default;
};

// How long a run lasts before the user may have turned to something else.
inline constexpr std::chrono::seconds NoticeAfter{10};

// What a run that ended tells the desktop: only a run of at least NoticeAfter that ended while
// the window was not active, and not one the user stopped. A success names its output, a failure
// its source and its short reason.
std::optional<RunNotice> runNotice(engine::RunOutcome outcome, std::chrono::duration<double> length,
                                   bool windowActive, const QString& source, const QString& output,
                                   engine::FailureCategory category);

// What a queue that ran through tells the desktop, on the same terms: how many of its `files`
// converted, or how many `failed`.
std::optional<RunNotice> queueNotice(qsizetype files, std::size_t failed,
                                     std::chrono::duration<double> length, bool windowActive);

} // namespace main_window
