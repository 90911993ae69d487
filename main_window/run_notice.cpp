/*
 * Decides whether a finished single run or queue pass deserves a desktop notification. When it
 * does, builds the notification's Chinese summary and body from the outcome.
 */
#include "main_window/run_notice.h"

#include "main_window/run_texts.h"

#include <QDir>
#include <QFileInfo>

namespace main_window {

namespace {

bool userLooksElsewhere(std::chrono::duration<double> length, bool windowActive) {
    // Both conditions must hold: an active window, or a run shorter than NoticeAfter, gives
    // nothing. A run of exactly 10 seconds in an inactive window does qualify.
    return !windowActive && length >= NoticeAfter;
}

} // namespace

std::optional<RunNotice> runNotice(engine::RunOutcome outcome, std::chrono::duration<double> length,
                                   bool windowActive, const QString& source, const QString& output,
                                   engine::FailureCategory category) {
    if (!userLooksElsewhere(length, windowActive))
        return std::nullopt;
    switch (outcome) {
    case engine::RunOutcome::Succeeded:
        return RunNotice{QStringLiteral("转换完成"),
                         QStringLiteral("已保存到 ") + QDir::toNativeSeparators(output)};
    case engine::RunOutcome::Failed:
        return RunNotice{QStringLiteral("转换失败"), QFileInfo(source).fileName() +
                                                         QStringLiteral(": ") +
                                                         failureText(category)};
    // A run the user stopped, or one with no outcome, produces no notice.
    case engine::RunOutcome::Stopped:
    case engine::RunOutcome::None:
        break;
    }
    return std::nullopt;
}

std::optional<RunNotice> queueNotice(qsizetype files, std::size_t failed,
                                     std::chrono::duration<double> length, bool windowActive) {
    if (!userLooksElsewhere(length, windowActive))
        return std::nullopt;
    if (failed == 0)
        return RunNotice{QStringLiteral("批量转换完成"),
                         QStringLiteral("%1 个文件已全部转换").arg(files)};
    // With 5 files and 2 failures, the body says that 2 of the 5 failed to convert.
    return RunNotice{QStringLiteral("批量转换结束"),
                     QStringLiteral("%1 个文件中有 %2 个转换失败").arg(files).arg(failed)};
}

} // namespace main_window
